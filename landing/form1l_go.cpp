// "Go": the landing request.
#include "landing/form1l.h"

namespace zarn {

void Form1L::CommandGo1Click() { Text1(1).SetFocus(); }

} // namespace zarn
