#pragma once
// The burner window offscreen over plain playlist rows, with scripted
// dialogs, one image recorder (a blank CD-R unless the test says otherwise)
// and an English locale for the size texts.

#include "burner/CDWriterMain.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "support/BurnFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// Runs body on the modal dialog of type T that open() shows, then closes it.
template <typename T>
void WithDialog(const std::function<void()>& open, const std::function<void(T&)>& body)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        body(*dialog);
        dialog->close();
    });
    open();
    EXPECT_TRUE(ran);
}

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

private:
    // The file dialogs make the folder they answer current, as the program
    // does; a later test must not start in a folder that is gone.
    QString startFolder_;
};
