#pragma once
// The converter window offscreen over plain playlist rows, with scripted
// dialogs and an English locale for the size texts.

#include "converter/ConverterfrmDialog.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "support/MouseInput.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new window, loaded with handOver as the ConvertFrom code, shown.
    std::unique_ptr<ConverterfrmDialog> open(uint8_t handOver = 0);

    // The row texts, the checked marks and the event rows of a window.
    static QStringList rowNames(const ConverterfrmDialog& w);
    static QList<bool> rowChecks(const ConverterfrmDialog& w);
    static QStringList eventTexts(const ConverterfrmDialog& w);
    static QList<int> eventIcons(const ConverterfrmDialog& w);

    // Files of a folder under the program folder, each a few bytes.
    static QString folderWith(const QString& name, const QStringList& files);

    // A WAV of a tone at path (its folder made): 440 Hz plus 110 Hz per
    // pitch step, so that outputs of different inputs differ. Returns path.
    static QString makeWav(const QString& path, double seconds, int pitchStep = 0, int rate = 44100,
                           int channels = 2);
    // A new window with inputs dropped on the list, every row checked, and
    // the output folder typed in.
    std::unique_ptr<ConverterfrmDialog> openWith(const QStringList& inputs, const QString& outFolder);
    // Leaves exactly outputs chosen.
    static void chooseOnly(ConverterfrmDialog& w, const QList<ConverterOutput>& outputs);

    ScriptedUi ui;
    MemoryPlaylistRows rows;
};
