/*
 * Builds the dialog for the area-code conversion: its explanatory lines, a progress bar and a
 * convert button. A click hands runConversion the safety copy, a total and a conversion from
 * TConvertKykbnRules. The conversion runs over the open book's numbers and then the senders'
 * numbers.
 */
#include "exchange/maintenance/convert_kykbn.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/named_component.h"

#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr HelpTopic ConvertKykbnHelpContext = HelpTopic::OptimizeAndConvert;
}

TConvertKykbn::TConvertKykbn(QWidget* owner, CloseSubWindowsStep closeSubWindows)
    : TMaintenanceDialog(owner, "局番変換", ConvertKykbnHelpContext, std::move(closeSubWindows)),
      pgbarConvert(nullptr), btnConvert(named<QPushButton>("btnConvert", this, "変換")),
      Rules(programState()) {
    setObjectName(QStringLiteral("ConvertKykbn"));
    addLines({"アドレス帳データの局番変換を行います",
              "１．大阪府の 「06」 地域の電話番号を 9 桁から 10 桁に変換します",
              "２．携帯電話やPHSの電話番号を 10 桁から 11 桁に変換します",
              "３．大阪府と京都府の 「0720-xx」 局番を 「072-8xx」 局番に変換します",
              "開かれている画面はすべて閉じて作業を行います",
              "変換対象データは 「backup.kyk」 というフォルダー下にバックアップが作成されます"});
    pgbarConvert = addProgressBar();
    addButtons(btnConvert);
    connectHandler(btnConvert, &QPushButton::clicked, this, &TConvertKykbn::btnConvertClick);
}

void TConvertKykbn::btnConvertClick() {
    runConversion({TConvertKykbnRules::QuestionText, [this] { return Rules.MakeSafetyCopy(); },
                   [] {
                       Table* book = openBookTable();
                       return book ? TConvertKykbnRules::Total(*book) : 0;
                   },
                   [](const std::function<void()>& step) {
                       Table* book = openBookTable();
                       // Sender numbers are converted even when no book is open. The result is the
                       // sum of the records changed in both tables.
                       return (book ? TConvertKykbnRules::ConvertBookNumbers(*book, step) : 0) +
                              TConvertKykbnRules::ConvertSenderNumbers(step);
                   },
                   TConvertKykbnRules::CompletionText});
}
