#include "window_fixture.h"

namespace zarn {

using TakeoffWindowTest = WindowTest;

TEST_F(TakeoffWindowTest, Placeholder) { StartWithSettings({{2, "#FALSE#"}}); }

} // namespace zarn
