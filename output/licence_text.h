#pragma once
#include <string>

namespace zarn {

/// The licence agreement: paragraphs separated by an empty line, the last
/// one without a line break.
std::string LicenceAgreementText();

/// The warning under the agreement.
std::string LicenceWarningText();

} // namespace zarn
