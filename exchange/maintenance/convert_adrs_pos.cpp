/*
 * Builds the dialog for the address and postal-code conversion: its explanatory lines, a progress
 * bar and a convert button. A click hands runConversion the question text and four steps, and all
 * of them delegate to Rules: the safety copy, the record count, the conversion and the completion
 * text. Rules is built from the program state and the postal-code look-up factory.
 */
#include "exchange/maintenance/convert_adrs_pos.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/named_component.h"
#include "platform/table/table.h"

#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr HelpTopic ConvertAdrsPosHelpContext = HelpTopic::RepairAndConvert;
}

TConvertAdrsPos::TConvertAdrsPos(QWidget* owner, CloseSubWindowsStep closeSubWindows,
                                 PostalCodeLookUpFactory createLookUp)
    : TMaintenanceDialog(owner, "住所・郵便番号変換", ConvertAdrsPosHelpContext,
                         std::move(closeSubWindows)),
      pgbarConvert(nullptr), btnConvert(named<QPushButton>("btnConvert", this, "変換")),
      Rules(programState(), std::move(createLookUp)) {
    setObjectName(QStringLiteral("ConvertAdrsPos"));
    addLines({"アドレス帳データの住所・郵便番号変換を行います",
              "1996年4月から2016年9月までの期間に、市区郡町村の合併・編入などにより",
              "変更された住所と郵便番号を一括変換します",
              "開かれている画面はすべて閉じて作業を行います",
              "変換対象データは 「backup.cap」 というフォルダー下にバックアップが作成されます"});
    pgbarConvert = addProgressBar();
    addButtons(btnConvert);
    connectHandler(btnConvert, &QPushButton::clicked, this, &TConvertAdrsPos::btnConvertClick);
}

// A look-up that cannot be created raises; its error reaches the application's display and
// the dialog stays open.
void TConvertAdrsPos::btnConvertClick() {
    // The count and the conversion each fetch the open book's table when they run. With no book
    // open, both give 0.
    runConversion({TConvertAdrsPosRules::QuestionText, [this] { return Rules.MakeSafetyCopy(); },
                   [] {
                       Table* book = openBookTable();
                       return book ? book->recordCount() : 0;
                   },
                   [this](const std::function<void()>& step) {
                       Table* book = openBookTable();
                       return book ? Rules.Convert(*book, step) : 0;
                   },
                   [this](std::int64_t total, std::int64_t converted) {
                       // NotKeptCount is read only after the conversion has reset and refilled it,
                       // so it covers this run alone.
                       return TConvertAdrsPosRules::CompletionText(total, converted,
                                                                   Rules.NotKeptCount);
                   }});
}
