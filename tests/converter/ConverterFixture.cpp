#include "ConverterFixture.h"

#include "common/EventsPanel.h"
#include "platform/controls/ReportListView.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTest>

void ConverterTest::SetUp()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void ConverterTest::TearDown()
{
    QLocale::setDefault(QLocale::system());
}

std::unique_ptr<ConverterfrmDialog> ConverterTest::open(uint8_t handOver)
{
    auto w = std::make_unique<ConverterfrmDialog>(rows, handOver, nullptr);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

QStringList ConverterTest::rowNames(const ConverterfrmDialog& w)
{
    QStringList names;
    for (int p = 1; p <= w.ListViewInput->RowCount(); ++p)
        names << w.ListViewInput->Text(p);
    return names;
}

QList<bool> ConverterTest::rowChecks(const ConverterfrmDialog& w)
{
    QList<bool> checks;
    for (int p = 1; p <= w.ListViewInput->RowCount(); ++p)
        checks << w.ListViewInput->IsChecked(p);
    return checks;
}

QStringList ConverterTest::eventTexts(const ConverterfrmDialog& w)
{
    QStringList texts;
    for (int i = 1; i <= w.viewEvent->rowCount(); ++i)
        texts << w.viewEvent->rowText(i);
    return texts;
}

QList<int> ConverterTest::eventIcons(const ConverterfrmDialog& w)
{
    QList<int> icons;
    for (int i = 1; i <= w.viewEvent->rowCount(); ++i)
        icons << w.viewEvent->rowIcon(i);
    return icons;
}

QString ConverterTest::folderWith(const QString& name, const QStringList& files)
{
    const QString folder = HomeFile(name);
    QDir().mkpath(folder);
    for (const QString& file : files)
        EXPECT_TRUE(WriteWholeFile(folder + "/" + file, "data"));
    return folder;
}
