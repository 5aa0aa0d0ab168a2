/*
 * Keeps the wording of the licence agreement and its warning in the code and returns each as one
 * string. The agreement is joined from its paragraphs on every call; nothing is stored or read
 * from outside, so the result is the same each time.
 */
#include "output/licence_text.h"

namespace zarn {

std::string LicenceAgreementText() {
  // One array element is one paragraph. Adjacent literals merge until a comma, so a comma lost at
  // the end of a paragraph would run it into the next one. A single CR LF inside an element starts
  // a new line without an empty one. The quoted "Yes, I Agree" must match the caption of the
  // accepting button.
  const char *const p[] = {
      "This product is an optional computational aid for aircraft performance and is provided "
      "without any warranty. The user accepts full responsibility for any damage arising from "
      "its use.",
      "The final responsibility for every figure used in flight rests with the pilot of the "
      "aircraft!",
      "Kelvane disclaims any liability for the use of this software.",
      "Scope of use: the software may be installed on several computers; its use is restricted "
      "to one aircraft tail or serial number.",
      "Ownership: the software remains the property of Kelvane. It may be used only under this "
      "agreement and may not be copied or distributed.",
      "By clicking the \"Yes, I Agree\" button the user assumes all responsibility for the use "
      "of this product, also by third parties.",
      "Limited warranty: Kelvane warrants for ninety (90) days from receipt that the product is "
      "free of defects and conforms substantially to its description when run on the "
      "recommended system. This warranty is not transferable. Any implied warranties are "
      "limited to the same ninety days. The sole remedy is, at Kelvane's choice, a refund or a "
      "replacement. The warranty is void if a failure results from accident, abuse, "
      "misapplication or modification by others. A replacement is covered for the rest of the "
      "original period or thirty (30) days, whichever is longer.",
      "Kelvane does not warrant that the product meets the user's requirements or that it runs "
      "without interruption or error. The user is responsible for choosing the product and for "
      "the results obtained from it.",
      "KELVANE DISCLAIMS ALL OTHER WARRANTIES, EXPRESS OR IMPLIED, INCLUDING THE IMPLIED "
      "WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE.\r\n"
      "IN NO EVENT SHALL KELVANE BE LIABLE FOR ANY DAMAGES WHATSOEVER, INCLUDING LOST PROFITS, "
      "BUSINESS INTERRUPTION, LOST INFORMATION OR OTHER LOSSES, EVEN IF KELVANE HAS BEEN "
      "ADVISED OF THE POSSIBILITY OF SUCH DAMAGES.",
      "Some jurisdictions do not allow such exclusions, so they may not apply to you.\r\n"
      "This licence is in force until terminated. It ends at once on any breach of its terms, "
      "and all copies of the software must then be destroyed. This agreement is governed by "
      "the laws of the State of Norrland, and the courts of the city of Vessby are its venue.",
      "Each provision of this agreement is severable from the others. The agreement binds the "
      "parties' successors and assigns.",
  };
  std::string text;
  for (const char *para : p) {
    // The text is empty only before the first paragraph, so separators fall between paragraphs and
    // not at either end: 11 paragraphs get 10. The first CR LF ends the line, the second makes the
    // empty one.
    if (!text.empty())
      text += "\r\n\r\n";
    text += para;
  }
  return text;
}

// The blank closing the first literal keeps the two sentences apart once they merge.
std::string LicenceWarningText() {
  return "Warning: this program is protected by law and by international treaties. "
         "Unauthorised reproduction or distribution of it, or of any part of it, is prosecuted.";
}

} // namespace zarn
