// Writes the operation guide from its text sources: one plain-text file per help context
// ("NNN.txt", NNN the context), whose first line is the page's title and whose other lines are
// its text. The program opens help context N at page N + 3 (the cover page 0 answers context 0
// and the about box), so the guide is laid out to match: page 0 the topic of context 0, pages
// 1 to 3 the contents, page N + 3 the topic of context N, a blank page for a number no window
// uses. A topic that does not fit its one page fails the build, so no page runs into the next.
//
// Text lines: a line starting with "■" is a heading, one starting with "・" a list item, an
// empty line ends a paragraph; other lines join the paragraph they are in.
#include "base/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

const QString GuideTitle = QStringLiteral("Moxtiel2017 Ver.21.5 操作ガイド");
const QString Face = QStringLiteral("IPAPGothic");

// Pages in front of the numbered topics: the cover (context 0) and three pages of contents.
constexpr int PageOffset = 3;
constexpr int ContentsPages = 3;
// The largest help context a source may name, and the largest source read: guards against a
// stray file making the guide huge.
constexpr int MaxContext = 400;
constexpr qint64 MaxSourceBytes = 16 * 1024;
constexpr int ContentsLinesPerPage = 40;

struct Topic {
    QString title;
    QStringList lines;
};

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

std::map<int, Topic> readTopics(const QString& folder) {
    static const QRegularExpression name(QStringLiteral("^(\\d{3})\\.txt$"));
    std::map<int, Topic> topics;
    const QFileInfoList files = QDir(folder).entryInfoList({"*.txt"}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        const QRegularExpressionMatch match = name.match(info.fileName());
        if (!match.hasMatch())
            fail(info.filePath() + ": the name must be the help context in three digits");
        const int context = match.captured(1).toInt();
        if (context > MaxContext)
            fail(info.filePath() + ": help context beyond " + QString::number(MaxContext));
        if (info.size() > MaxSourceBytes)
            fail(info.filePath() + ": longer than a page can hold");
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            fail(info.filePath() + ": cannot be read");
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        for (QString& line : lines)
            line = line.trimmed();
        if (lines.isEmpty() || lines.first().isEmpty())
            fail(info.filePath() + ": the first line must be the title");
        Topic topic{lines.takeFirst(), lines};
        topics.emplace(context, std::move(topic));
    }
    if (!topics.count(0))
        fail(folder + ": the page of help context 0 (000.txt) is missing");
    return topics;
}

QString paragraphHtml(const QStringList& lines) {
    QString html;
    QString paragraph;
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty())
            html += "<p>" + paragraph.toHtmlEscaped() + "</p>";
        paragraph.clear();
    };
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            endParagraph();
        } else if (line.startsWith(QStringLiteral("■"))) {
            endParagraph();
            html += "<h3>" + line.mid(1).trimmed().toHtmlEscaped() + "</h3>";
        } else if (line.startsWith(QStringLiteral("・"))) {
            endParagraph();
            html +=
                "<p style=\"margin-left:14px; text-indent:-14px\">" + line.toHtmlEscaped() + "</p>";
        } else {
            paragraph += line;
        }
    }
    endParagraph();
    return html;
}

class GuideWriter {
public:
    explicit GuideWriter(QIODevice* output) : writer_(output) {
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setResolution(72);
        writer_.setTitle(GuideTitle);
        if (!painter_.begin(&writer_))
            fail("the guide cannot be written");
        page_ = painter_.viewport();
        body_ = page_.adjusted(56, 112, -56, -64);
    }

    void write(const std::map<int, Topic>& topics) {
        const int pageCount = topics.rbegin()->first + PageOffset + 1;
        for (int index = 0; index < pageCount; ++index) {
            if (index > 0)
                writer_.newPage();
            frame(index);
            if (index == 0)
                topicPage(0, topics.at(0));
            else if (index <= ContentsPages)
                contentsPage(index - 1, topics);
            else if (const auto topic = topics.find(index - PageOffset); topic != topics.end())
                topicPage(topic->first, topic->second);
            else
                blankPage();
        }
        if (!painter_.end())
            fail("the guide could not be finished");
    }

private:
    QFont face(int points, bool bold = false) const {
        QFont font(Face);
        font.setPixelSize(points);
        font.setBold(bold);
        return font;
    }

    // The guide's name above and the page number below every page.
    void frame(int index) {
        painter_.setPen(QColor(96, 96, 96));
        painter_.setFont(face(10));
        const QRect top(body_.left(), 40, body_.width(), 20);
        painter_.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, GuideTitle);
        painter_.drawLine(body_.left(), top.bottom() + 4, body_.right(), top.bottom() + 4);
        const QRect bottom(body_.left(), page_.bottom() - 48, body_.width(), 20);
        painter_.drawText(bottom, Qt::AlignCenter, QStringLiteral("- %1 -").arg(index + 1));
        painter_.setPen(Qt::black);
    }

    void title(const QString& text, int y) {
        painter_.setFont(face(20, true));
        painter_.drawText(QRect(body_.left(), y, body_.width(), 32),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    void topicPage(int context, const Topic& topic) {
        title(topic.title, 70);
        QTextDocument text;
        text.setDefaultFont(face(12));
        text.setDefaultStyleSheet(QStringLiteral("p { margin-bottom: 6px; line-height: 140%; } "
                                                 "h3 { font-size: 14px; margin-top: 10px; "
                                                 "margin-bottom: 4px; }"));
        text.setHtml(paragraphHtml(topic.lines));
        text.setTextWidth(body_.width());
        if (text.size().height() > body_.height())
            fail(QStringLiteral("%1.txt: the text does not fit its page")
                     .arg(context, 3, 10, QLatin1Char('0')));
        painter_.save();
        painter_.translate(body_.topLeft());
        text.drawContents(&painter_, QRectF(QPointF(0, 0), QSizeF(body_.size())));
        painter_.restore();
    }

    void contentsPage(int part, const std::map<int, Topic>& topics) {
        if (part == 0)
            title(QStringLiteral("目次"), 70);
        std::vector<std::pair<QString, int>> entries;
        for (const auto& [context, topic] : topics)
            entries.emplace_back(topic.title, context == 0 ? 1 : context + PageOffset + 1);
        if (static_cast<int>(entries.size()) > ContentsLinesPerPage * ContentsPages)
            fail("the contents do not fit their pages");
        painter_.setFont(face(12));
        const int lineHeight = body_.height() / ContentsLinesPerPage;
        const auto first = entries.begin() + part * ContentsLinesPerPage;
        for (int line = 0; line < ContentsLinesPerPage && first + line < entries.end(); ++line) {
            const QRect row(body_.left(), body_.top() + line * lineHeight, body_.width(),
                            lineHeight);
            painter_.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, first[line].first);
            painter_.drawText(row, Qt::AlignRight | Qt::AlignVCenter,
                              QStringLiteral("%1 ページ").arg(first[line].second));
        }
    }

    void blankPage() {
        painter_.setPen(QColor(128, 128, 128));
        painter_.setFont(face(12));
        painter_.drawText(body_, Qt::AlignCenter, QStringLiteral("（このページは空白です）"));
        painter_.setPen(Qt::black);
    }

    QPdfWriter writer_;
    QPainter painter_;
    QRect page_;
    QRect body_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: guide_writer SOURCE-FOLDER OUTPUT.pdf\n");
        return 2;
    }
    try {
        const std::map<int, Topic> topics = readTopics(QString::fromLocal8Bit(argv[1]));
        // Written whole or not at all: a failed build leaves no half guide behind.
        const QString outputName = QString::fromLocal8Bit(argv[2]);
        if (!replaceFileWith(outputName, [&topics](QIODevice& output) {
                GuideWriter(&output).write(topics);
                return true;
            }))
            fail(outputName + ": cannot be written");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "guide_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
