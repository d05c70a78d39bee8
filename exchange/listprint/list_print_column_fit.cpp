/*
 * Works out which print-order entries the page cannot hold whole and turns them into the print
 * question and the preview's one-line note. Both overloads of ListPrintColumnFit come down to
 * columnFitOf: one takes the columns and character width of a planned page, the other lays the
 * columns out from the layout's font first. The fit holds indices into the order, ascending, and
 * the text builders look each one up through its ItemNo in the item table. columnNames caps how
 * many of those names a message lists.
 */
#include "exchange/listprint/list_print_column_fit.h"

#include <QStringList>
#include <algorithm>

namespace {

// A long list names this many columns and counts the rest, so the box stays on the screen.
constexpr std::size_t NamedColumns = 8;

// Lists at most NamedColumns names and then one count of the rest. For example, 11 columns give 8
// names and then "ほか3項目".
QStringList columnNames(const std::vector<std::size_t>& columns, const TListPrintOrder& order,
                        const TListPrintItemTable& table) {
    QStringList names;
    for (std::size_t i = 0; i < columns.size() && i < NamedColumns; ++i)
        names << table[static_cast<std::size_t>(order[columns[i]].ItemNo)].Name;
    if (columns.size() > NamedColumns)
        names << QStringLiteral("ほか%1項目").arg(columns.size() - NamedColumns);
    return names;
}

QString namedColumnsParagraph(const char* heading, const std::vector<std::size_t>& columns,
                              const TListPrintOrder& order, const TListPrintItemTable& table) {
    // An empty list gives an empty string, so the question drops that heading altogether.
    if (columns.empty())
        return {};
    QString text = QString::fromUtf8(heading) + QStringLiteral("  \r\n\r\n");
    for (const QString& name : columnNames(columns, order, table))
        text += QStringLiteral("　　") + name + QStringLiteral("  \r\n");
    // The trailing blank line keeps this paragraph apart from the next one or from the closing
    // prompt.
    return text + QStringLiteral("\r\n");
}

QString namedColumnsLine(const char* heading, const std::vector<std::size_t>& columns,
                         const TListPrintOrder& order, const TListPrintItemTable& table) {
    if (columns.empty())
        return {};
    return QString::fromUtf8(heading) + QStringLiteral("：") +
           columnNames(columns, order, table).join(QStringLiteral("、"));
}

constexpr const char* LeftOutHeading = "次の項目は用紙の幅に収まらないため印刷されません";
constexpr const char* CutHeading = "次の項目は用紙の右端で切れるため、項目幅より狭く印刷されます";

// The entries of the order whose columns on the page, for the character width W, are narrower
// than the entries ask or not there at all.
TListPrintColumnFit columnFitOf(const TListPrintOrder& order,
                                const std::vector<TListPrintColumn>& columns, int W) {
    TListPrintColumnFit fit;
    // Entries are visited in order, so each vector is filled in ascending index order, and first()
    // depends on that.
    for (std::size_t c = 0; c < order.size(); ++c) {
        if (order[c].ItemNo == ListPrintItems::Spacer || !IsListPrintItem(order[c].ItemNo))
            continue;
        // An entry beyond the end of the laid-out columns counts as width 0 and so as left out.
        const int width = c < columns.size() ? columns[c].right - columns[c].left : 0;
        if (width <= 0)
            fit.leftOut.push_back(c);
        else if (width < static_cast<long long>(W) * order[c].ItemSize)
            fit.cut.push_back(c);
    }
    return fit;
}

} // namespace

// Each vector is ascending, so its front is its lowest index. For example, cut {5} and leftOut
// {3,7} give 3.
std::size_t TListPrintColumnFit::first(std::size_t orderSize) const {
    std::size_t found = orderSize;
    for (const std::vector<std::size_t>* columns : {&cut, &leftOut})
        if (!columns->empty())
            found = std::min(found, columns->front());
    return found;
}

TListPrintColumnFit ListPrintColumnFit(const TListPrintOrder& order,
                                       const TListPrintPagePlan& plan) {
    return columnFitOf(order, plan.columns, plan.W);
}

TListPrintColumnFit ListPrintColumnFit(const TListPrintLayout& layout, const TListPrintOrder& order,
                                       const TListPrintDevice& device, TListPrintMeasure& measure) {
    // The same character width W lays out the columns and then judges them, so both steps agree on
    // what an item size asks for.
    const int W = measure.charCell(ListPrintFont(layout, device)).width();
    return columnFitOf(order, ListPrintColumns(layout, order, device, W), W);
}

QString ListPrintColumnFitQuestion(const TListPrintColumnFit& fit, const TListPrintOrder& order,
                                   const TListPrintItemTable& table) {
    return namedColumnsParagraph(LeftOutHeading, fit.leftOut, order, table) +
           namedColumnsParagraph(CutHeading, fit.cut, order, table) +
           QStringLiteral("このまま印刷する場合は「はい」  \r\n"
                          "印刷項目を見直す場合は「いいえ」  \r\n\r\nを押してください  ");
}

QString ListPrintColumnFitNote(const TListPrintColumnFit& fit, const TListPrintOrder& order,
                               const TListPrintItemTable& table) {
    QStringList parts;
    // Joins only the lines that are not empty, with a full-width space, so a fit that is whole
    // gives an empty note.
    for (const QString& part : {namedColumnsLine("印刷されない項目", fit.leftOut, order, table),
                                namedColumnsLine("右端で切れる項目", fit.cut, order, table)})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral("　"));
}
