#include "common/app/book_name_length.h"

#include "base/cp932_codec.h"
#include "common/text/ansi_fit.h"

BookNameLength BookNameLengthOf(const QString& name) {
    if (ansiByteLength(name) > BookNameMaxBytes)
        return BookNameLength::OverBookList;
    if (name.toUtf8().size() > FolderNameMaxBytes)
        return BookNameLength::OverFolder;
    return BookNameLength::Fits;
}

QString NumberedBookName(const QString& name, int number) {
    const QString suffix = QStringLiteral("（%1）").arg(number);
    std::size_t ansiBytes = ansiByteLength(suffix);
    qsizetype utf8Bytes = suffix.toUtf8().size();
    qsizetype head = 0;
    // Counted a character at a time from the start, so that a long name costs no more than what
    // fits of it.
    while (head < name.size()) {
        const QString character = name.mid(head, CharacterUnits(name, head));
        ansiBytes += ansiByteLength(character);
        utf8Bytes += character.toUtf8().size();
        if (ansiBytes > BookNameMaxBytes || utf8Bytes > FolderNameMaxBytes)
            break;
        head += character.size();
    }
    return name.left(head) + suffix;
}
