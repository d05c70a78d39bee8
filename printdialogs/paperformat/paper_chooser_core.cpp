/*
 * Holds the checks the paper choosers make before deleting a user format, closing, or registering
 * a name, and loads a format's paper picture. The open layout's format lives in initialIndex_:
 * zero or more is a catalogue record, a negative value is the negated id of a user format.
 * DeleteCustomFormat and MayClose both read that encoding against the shared store.
 */
#include "printdialogs/paperformat/paper_chooser_core.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"
#include "common/controls/unkept_characters.h"
#include "layoutobjects/imaging/bitmap_file.h"

TPaperChooserCore::TPaperChooserCore(QString exeFolder, QString dataFolder)
    : exeFolder_(exeFolder), store_(std::move(exeFolder), std::move(dataFolder)) {}

TPaperChooserCore::DeleteOutcome TPaperChooserCore::DeleteCustomFormat(std::int32_t id) {
    // The widening before negation keeps the comparison exact for any int32 value. Example:
    // initialIndex_ -7 refuses deleting id 7 but lets id 8 through to the store.
    if (initialIndex_ < 0 && -static_cast<std::int64_t>(initialIndex_) == id)
        return DeleteOutcome::InUse;
    return store_.DeleteCustomFormat(id) ? DeleteOutcome::Deleted : DeleteOutcome::Missing;
}

bool TPaperChooserCore::MayClose(bool confirmed) const {
    if (confirmed || initialIndex_ >= 0)
        return true;
    // A negative index names a user format; closing without OK is refused once that id is gone.
    return store_.FindCustomFormat(-initialIndex_) != nullptr;
}

TPaperChooserCore::NameCheck TPaperChooserCore::CheckNewName(const QString& typed,
                                                             std::uint8_t kind) const {
    NameCheck check;
    const QString trimmed = typed.trimmed();
    // The length cut and the duplicate test both apply to the converted bytes, so two names that
    // differ only beyond byte 30 count as the same name.
    check.name = toAnsi(trimmed).truncated(30);
    if (check.name.empty())
        check.message = NoNameMessage;
    // A paper of the user's own is found by its name, so "?" cannot stand in for a character.
    else if (const std::optional<UnkeptCharacter> found = FirstUnkeptCharacter(trimmed))
        check.message = UnkeptCharacterRefusal("用紙名", found->character);
    else if (store_.IsCustomNameUsed(check.name, kind))
        check.message = NameUsedMessage;
    return check;
}

std::optional<QImage> TPaperChooserCore::LoadPaperPicture(const TPaperFormatRec& format) const {
    const QString path = findPaperPicture(exeFolder_, format.PaperImage.text());
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<std::string> bytes = readDocumentFile(path);
    if (!bytes)
        return std::nullopt;
    LittleEndianReader reader(*bytes);
    return ReadBitmapFile(reader);
}
