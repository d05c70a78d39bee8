#pragma once

#include "common/app/help_context.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <QString>
#include <optional>
#include <string_view>

// What differs between the four kinds of print data: the words of the start menu, the file
// extension and the magic at the start of every file, and how long the header behind the magic
// and the format version is.
struct TPrintDataKindInfo {
    const char* CaptionPrefix; // before the start menu's caption
    const char* NewWord;       // inside "新規に…を作成する"
    const char* Extension;     // with the point
    std::string_view Magic;    // stored with every byte complemented
    int HeaderSize;            // bytes between the format version and the thumbnail length
    // The open and save dialogs' help context; none keeps the one there is.
    std::optional<HelpTopic> HelpContext;
};

const TPrintDataKindInfo& printDataKindInfo(TPrintDataKind kind);

// The folder that holds the kind's files (ends with "/").
QString printDataFolder(TPrintDataKind kind);

// Where the thumbnail's int32 length lies: behind the magic, the format version and the header.
int thumbnailLengthOffset(TPrintDataKind kind);
