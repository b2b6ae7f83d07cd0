/*
 * Pairs each kind of refusal with the sentence shown to the user, which goes to UserError while
 * the kind is kept for comparison.
 */
#include "WrenStore/StoreError.h"

namespace wren {

namespace {

QString sentence(StoreError::Kind kind)
{
    switch (kind) {
    // Leaves the switch for the return below it, so every path yields a sentence.
    case StoreError::Kind::madeByNewerVersion:
        break;
    case StoreError::Kind::damaged:
        return QStringLiteral("Your Wrenfold data file is damaged, so Wrenfold can't open it. Nothing has been "
                              "changed.");
    }
    return QStringLiteral("Your Wrenfold data was saved by a newer version of the app. Update Wrenfold to open it. "
                          "Nothing has been changed.");
}

} // namespace

StoreError::StoreError(Kind kind) : UserError(sentence(kind)), m_kind(kind) {}

} // namespace wren
