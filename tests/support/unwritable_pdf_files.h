#pragma once

#include "common/app/seam_guard.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/fixed_pdf_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// PDF files that a print cannot write whole, in a folder of their own: a folder with the name of
// the document's file, and an older file on a disc that is full or fills up part-way.
class UnwritablePdfFiles {
public:
    struct Case {
        const char* what;
        QString path;
        std::optional<rlim_t> discLimit;
    };

    UnwritablePdfFiles(const QString& folder, const QString& documentFile)
        : folder_(folder), namesake_(folder + "/" + documentFile), older_(folder + "/older.pdf") {
        QDir().mkpath(namesake_);
        QFile file(older_);
        if (file.open(QIODevice::WriteOnly))
            file.write(OlderBytes);
    }

    std::vector<Case> cases() const {
        return {{"a folder of that name", namesake_, std::nullopt},
                {"a full disc, an older file", older_, 0},
                {"a disc full part-way, an older file", older_, 3000}};
    }

    // Runs `print` with the case's file as the PDF printer's answer, on a disc as full as the
    // case has it.
    static void print(const Case& c, const std::function<void()>& print) {
        FixedPdfOutputFile output(c.path);
        const SeamGuard<setPdfOutputFileChooser> chooser(&output);
        std::optional<FileSizeLimit> full;
        if (c.discLimit)
            full.emplace(*c.discLimit);
        print();
    }

    // The message that names the case's file before what could not be printed.
    static QString failure(const Case& c, const char* failed) {
        return c.path + QString::fromUtf8("  \r\nへ書き込めませんでした  \r\n") +
               QString::fromUtf8(failed);
    }

    // The folder and the older file stand as they were, and nothing was left beside them.
    void expectUntouched() const {
        EXPECT_TRUE(QFileInfo(namesake_).isDir());
        EXPECT_TRUE(QDir(namesake_).isEmpty());
        QFile file(older_);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), OlderBytes);
        EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("older.pdf")});
    }

private:
    static constexpr const char* OlderBytes = "%PDF-1.4 older print\n";

    QString folder_;
    QString namesake_;
    QString older_;
};
