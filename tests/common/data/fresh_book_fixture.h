#pragma once

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh data folder whose empty book "Book1" (and sender table) is open in a data module of
// the test's own. No window anywhere.
class FreshBookTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        programState().setDataFolder(data.path() + "/");
        ASSERT_TRUE(QDir().mkpath(programState().AdrsFolder + "Book1"));
        DMZelmot215 = &module;
        module.CreateAdrsTable(AnsiString::fromAscii("Book1"));
        module.CreateSenderTable();
        ASSERT_TRUE(module.OpenAdrsTable());
    }

    void TearDown() override {
        if (module.AdrsOpenCount > 0)
            module.CloseAdrsTable();
        DMZelmot215 = nullptr;
    }

    QTemporaryDir data;
    TDMZelmot215 module;
};
