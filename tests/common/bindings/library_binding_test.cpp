/*
 * Exercises LibraryBinding, which loads a named library from a folder, resolves a fixed list of
 * entry names by index, and keeps a count of holders so the library stays loaded until the last
 * release. Each successful or failed load adds a holder and each release removes one. A missing
 * entry unloads the library and drops that load's holder, while a failed library load keeps its
 * holder. The Retry mode decides whether later holders try again after a failed first load.
 * Failures go to an optional handler and can be worded and shown as a stop-style message box.
 */
#include "common/bindings/library_binding.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString programFolderText() {
    return QString::fromStdString(programFolder());
}

// A fresh folder below the test's temporary folder, ending with "/".
QString freshFolder(const char* name) {
    // The trailing "/" matters because a library file name is appended straight onto the folder.
    const QString folder =
        QString::fromStdString(testRootFolder()) + QStringLiteral("/binding-") + name + '/';
    // Clearing the folder first keeps a library copied by an earlier run from making a load
    // succeed.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// Records every failure a load reports.
struct FailureLog {
    std::vector<LibraryLoadFailure> failures;
    // The lambda captures this, so the log must outlive every call of the handler it returns.
    LibraryBinding::FailureHandler handler() {
        return [this](const LibraryLoadFailure& failure) { failures.push_back(failure); };
    }
};

LibraryBinding hyphenBinding(LibraryBinding::Retry retry) {
    return LibraryBinding(QStringLiteral("Fennoro.dll"), {"GetHyphen"}, retry);
}

} // namespace

TEST(LibraryBinding, ResolvesEveryEntryAndStaysLoadedWhileHeld) {
    LibraryBinding binding(QStringLiteral("Quarni17.dll"),
                           {"quarni_tel", "quarni_tel_one", "quarni_area", "pup_tel_mask"},
                           LibraryBinding::Retry::WhileNotLoaded);
    // Before any load, every index resolves to null.
    EXPECT_EQ(binding.entry(0), nullptr);
    EXPECT_EQ(binding.load(programFolderText()), LibraryResult::Loaded);
    // A second load of a loaded library succeeds again and counts one more holder.
    EXPECT_EQ(binding.load(programFolderText()), LibraryResult::Loaded);
    EXPECT_EQ(binding.holders(), 2);
    ASSERT_TRUE(binding.isLoaded());

    // Each entry is the library's own export of that name.
    void* handle = dlopen((programFolder() + "Quarni17.dll").c_str(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD makes dlopen give a handle only for a library already in the process, so a
    // non-null handle shows the binding's load is live.
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(binding.entry(2), dlsym(handle, "quarni_area"));
    EXPECT_EQ(binding.entry(3), dlsym(handle, "pup_tel_mask"));
    // Closing balances the reference dlopen took, so only the binding's holders keep the library
    // in.
    dlclose(handle);
    // Index 4 is one past the four names given and resolves to null.
    EXPECT_EQ(binding.entry(4), nullptr);

    binding.release();
    EXPECT_TRUE(binding.isLoaded());
    binding.release();
    EXPECT_FALSE(binding.isLoaded());
    EXPECT_EQ(binding.entry(0), nullptr);
    // Releasing with no holders leaves the count at 0 rather than below it.
    binding.release();
    EXPECT_EQ(binding.holders(), 0);
}

TEST(LibraryBinding, AFailedFirstLoadIsTriedOnceOrAgainByEveryHolder) {
    const QString folder = freshFolder("late");
    FailureLog firstOnlyLog;
    LibraryBinding firstOnly = hyphenBinding(LibraryBinding::Retry::FirstHolderOnly);
    FailureLog retryingLog;
    LibraryBinding retrying = hyphenBinding(LibraryBinding::Retry::WhileNotLoaded);

    // The folder is empty, so both first loads fail and each reports one failure.
    EXPECT_EQ(firstOnly.load(folder, firstOnlyLog.handler()), LibraryResult::LibraryNotLoadable);
    EXPECT_EQ(retrying.load(folder, retryingLog.handler()), LibraryResult::LibraryNotLoadable);
    // The library appears: only the binding that tries every time takes it.
    ASSERT_TRUE(QFile::copy(programFolderText() + "Fennoro.dll", folder + "Fennoro.dll"));
    // With FirstHolderOnly, a later load answers Loaded without trying again or reporting, yet the
    // library stays unloaded.
    EXPECT_EQ(firstOnly.load(folder, firstOnlyLog.handler()), LibraryResult::Loaded);
    EXPECT_EQ(retrying.load(folder, retryingLog.handler()), LibraryResult::Loaded);
    EXPECT_FALSE(firstOnly.isLoaded());
    EXPECT_TRUE(retrying.isLoaded());
    // Each binding counts 2 holders: the failed first load and the second load.
    EXPECT_EQ(firstOnly.holders(), 2);
    EXPECT_EQ(retrying.holders(), 2);

    // Each log holds only the failure of the first load, since the second load reported nothing.
    ASSERT_EQ(firstOnlyLog.failures.size(), 1u);
    ASSERT_EQ(retryingLog.failures.size(), 1u);
    const LibraryLoadFailure& failure = retryingLog.failures[0];
    EXPECT_EQ(failure.code, LibraryResult::LibraryNotLoadable);
    EXPECT_EQ(failure.libraryFileName, "Fennoro.dll");
    // A library that cannot be loaded has no entry to name, but it carries the loader's own error
    // text.
    EXPECT_TRUE(failure.entryName.isEmpty());
    EXPECT_FALSE(failure.loaderError.isEmpty());

    // The failed load's holder releases as every holder does.
    retrying.release();
    EXPECT_TRUE(retrying.isLoaded());
    retrying.release();
    EXPECT_FALSE(retrying.isLoaded());
}

TEST(LibraryBinding, AMissingEntryUnloadsTheLibraryAndDropsItsReference) {
    FailureLog log;
    LibraryBinding binding(QStringLiteral("Fennoro.dll"), {"GetHyphen", "Absent", "AlsoAbsent"},
                           LibraryBinding::Retry::WhileNotLoaded);
    // Another holder's failed load is still counted; the library is unloaded all the same.
    EXPECT_EQ(binding.load(freshFolder("nothing"), log.handler()),
              LibraryResult::LibraryNotLoadable);
    // GetHyphen resolves but "Absent" does not. Holders stay at 1, because this load's holder is
    // dropped and the earlier failed load's holder is kept.
    EXPECT_EQ(binding.load(programFolderText(), log.handler()), LibraryResult::EntryMissing);
    EXPECT_FALSE(binding.isLoaded());
    // Entries already resolved are cleared with the unload, so index 0 is null too.
    EXPECT_EQ(binding.entry(0), nullptr);
    EXPECT_EQ(binding.holders(), 1);

    ASSERT_EQ(log.failures.size(), 2u);
    const LibraryLoadFailure& failure = log.failures[1];
    EXPECT_EQ(failure.code, LibraryResult::EntryMissing);
    EXPECT_EQ(failure.entryName, "Absent"); // the first missing one, in the order given
    EXPECT_EQ(failure.libraryFileName, "Fennoro.dll");
    binding.release();
    EXPECT_EQ(binding.holders(), 0);
}

TEST(LibraryBinding, AThrowingFailureHandlerLeavesTheBindingConsistent) {
    LibraryBinding binding(QStringLiteral("Fennoro.dll"), {"Absent"},
                           LibraryBinding::Retry::FirstHolderOnly);
    const auto raise = [](const LibraryLoadFailure& failure) {
        throw std::runtime_error(libraryFailureMessage(failure).toStdString());
    };
    // The exception leaves load through the handler, after the library has been unloaded again.
    EXPECT_THROW(binding.load(programFolderText(), raise), std::runtime_error);
    EXPECT_FALSE(binding.isLoaded());
    // The load that threw leaves no holder behind.
    EXPECT_EQ(binding.holders(), 0);
}

TEST(LibraryBinding, FailuresAreWordedInTheBindingsTwoShapes) {
    const LibraryLoadFailure notLoadable{
        LibraryResult::LibraryNotLoadable, QStringLiteral("Morvane.dll"), {}, {}};
    const LibraryLoadFailure entryMissing{LibraryResult::EntryMissing,
                                          QStringLiteral("Morvane.dll"),
                                          QStringLiteral("MORVANETdfkn"),
                                          {}};
    // The text names the library when it cannot be loaded, and names the entry when the entry is
    // missing.
    EXPECT_EQ(libraryFailureText(notLoadable),
              QString::fromUtf8("Morvane.dll\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(libraryFailureCaption(notLoadable), "Morvane.dll LoadLibrary Error");
    EXPECT_EQ(libraryFailureText(entryMissing),
              QString::fromUtf8("MORVANETdfkn\r\n関数の割り当てに失敗しました"));
    EXPECT_EQ(libraryFailureCaption(entryMissing), "Morvane.dll GetProcAddress Error");
    // The message joins the caption and the text's second line. For a missing entry, the entry
    // name leads and the library follows in parentheses.
    EXPECT_EQ(libraryFailureMessage(notLoadable),
              QString::fromUtf8("Morvane.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(
        libraryFailureMessage(entryMissing),
        QString::fromUtf8(
            "MORVANETdfkn (Morvane.dll) GetProcAddress Error\r\n関数の割り当てに失敗しました"));

    // The recorder captures the message box requests that showLibraryFailure makes, so no box is
    // shown.
    MessageBoxRecorder responder;
    showLibraryFailure(entryMissing);
    ASSERT_EQ(responder.requests.size(), 1u);
    EXPECT_EQ(responder.requests[0].text, libraryFailureText(entryMissing));
    EXPECT_EQ(responder.requests[0].caption, libraryFailureCaption(entryMissing));
    // The box uses the caption and text from the two wording functions, the Stop flag and the
    // application-wide form.
    EXPECT_EQ(responder.requests[0].flags, MessageBoxFlags::Stop);
    EXPECT_TRUE(responder.requests[0].applicationBox);
}
