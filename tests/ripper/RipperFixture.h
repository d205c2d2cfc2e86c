#pragma once
// The ripper window offscreen over image drives in the test's program
// folder, with scripted dialogs.

#include "ripper/RipfrmMain.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "support/CdImageFiles.h"
#include "support/MouseInput.h"
#include "support/ScopedEnvironment.h"
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

class RipperTest : public ::testing::Test {
protected:
    // The drives of the next window: cue paths, or "!name" for a denied one.
    static void setDrives(const QStringList& entries);
    // An image of the program folder; returns its cue's path.
    static QString image(const QString& name, const TestCdImage& disc);
    // Three audio tracks of a second or so each.
    static TestCdImage audioDisc(int tracks = 3);

    // A new window, shown, its first activation run.
    std::unique_ptr<RipfrmMain> open();

    static QStringList eventTexts(const RipfrmMain& w);
    static QStringList trackCells(const RipfrmMain& w, int cell);
    static QList<bool> trackChecks(const RipfrmMain& w);
    // Whether the window's controls stand enabled (the drive list as witness
    // of the drive menu, the rip button of the rest).
    static bool idle(const RipfrmMain& w);
    // Runs open, which shows a dialog Dialog modally, and step on that
    // dialog while it is open; a dialog the step leaves open is cancelled.
    template <typename Dialog, typename Open, typename Step>
    static void whileOpen(Open open, Step step);

    ScriptedUi ui;
    MemoryPlaylistRows rows;
    // A rip with an empty folder box goes to the music folder: the test's own.
    ScopedEnvironment environment;
    const QString music = UseTestMusicFolder(environment, qEnvironmentVariable("TUNEMILL_HOME"));
};

#include <QApplication>
#include <QTimer>

template <typename Dialog, typename Open, typename Step>
void RipperTest::whileOpen(Open open, Step step)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        step(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    open();
    EXPECT_TRUE(ran);
}
