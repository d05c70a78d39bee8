/*
 * Turns a failure the store reports into a cause the user can act on. The constructor keeps only
 * the primary part of the result code. cause() then looks that code up in a fixed table and falls
 * back to a general cause when no entry matches.
 */
#include "platform/table/table_error.h"

#include <sqlite3.h>

#include <array>
#include <utility>

namespace {

// The causes a user can act on, by SQLite's primary result code; any other failure has the
// last, general one.
struct StoreCause {
    int Code;
    const char* Text;
};

constexpr std::array<StoreCause, 11> StoreCauses{{
    {SQLITE_FULL, "ディスクの空き容量が足りません  "},
    {SQLITE_IOERR, "ファイルの読み書きに失敗しました  "},
    {SQLITE_READONLY, "ファイルが読み取り専用のため書き込めません  "},
    {SQLITE_BUSY, "ファイルがほかのプログラムで使用されています  "},
    {SQLITE_LOCKED, "ファイルがほかのプログラムで使用されています  "},
    {SQLITE_CANTOPEN, "ファイルを開けません  "},
    {SQLITE_PERM, "ファイルへのアクセスが許可されていません  "},
    {SQLITE_AUTH, "ファイルへのアクセスが許可されていません  "},
    {SQLITE_CORRUPT, "ファイルが壊れています  "},
    {SQLITE_NOTADB, "ファイルが壊れています  "},
    {SQLITE_NOMEM, "メモリが足りません  "},
}};

constexpr const char* GeneralStoreCause = "ファイルの読み書き中にエラーが発生しました  ";

} // namespace

ETableError::ETableError(QString message, int storeCode)
    : Exception(std::move(message)), storeCode_(storeCode & 0xFF) {}

QString ETableError::cause() const {
    for (const StoreCause& cause : StoreCauses) {
        if (cause.Code == storeCode_)
            return QString::fromUtf8(cause.Text);
    }
    // Code 0, a failure of the table layer's own, also lands here, as does any code missing from
    // the table.
    return QString::fromUtf8(GeneralStoreCause);
}
