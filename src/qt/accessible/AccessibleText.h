// The texts assistive technologies read out: the program's own captions and
// labels as a person hears them. Every accessible name passes through here,
// so that this is the one place a translation takes them over.
#pragma once

#include <QString>
#include <string>

namespace qtfront {

// A caption or label as spoken: the mnemonic marks gone ("&&" is one "&"),
// the blanks that only spread Chinese characters out for the eye dropped,
// other runs of blanks made one; then translated when a translation is
// installed.
QString AccessibleText(const std::u16string& programText);
QString AccessibleText(const QString& programText);

}  // namespace qtfront
