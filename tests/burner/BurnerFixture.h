#pragma once
// The burner window offscreen over plain playlist rows, with scripted
// dialogs, one image recorder (a blank CD-R unless the test says otherwise)
// and an English locale for the size texts.

#include "burner/CDWriterMain.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "support/BurnFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

class BurnerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new window, loaded with handOver as the BurnFrom code, shown.
    std::unique_ptr<CDWriterMain> open(uint8_t handOver = 0);

    // A short WAV of that name in the test's music folder; its path.
    static QString wav(const QString& name, int samples = 800);
    // A file of that name and bytes in the music folder; its path.
    static QString file(const QString& name, const QByteArray& bytes);
    static QString musicFolder();
    // A playlist row of a file, titled like the playlist titles it.
    static PlaylistEntry row(const QString& path, const QString& title, bool selected = false);

    // The list's row texts, titles and size texts.
    static QStringList rowNumbers(const CDWriterMain& w);
    static QStringList rowTitles(const CDWriterMain& w);
    static QStringList entryTitles(const CDWriterMain& w);
    // The message texts shown so far.
    QStringList messages() const;

    ScriptedUi ui;
    MemoryPlaylistRows rows;
    RecorderFolder recorder;
};
