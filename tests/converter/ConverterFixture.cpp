#include "ConverterFixture.h"

#include "support/ListContents.h"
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
    return ListRowTexts(*w.ListViewInput);
}

QList<bool> ConverterTest::rowChecks(const ConverterfrmDialog& w)
{
    return ListRowChecks(*w.ListViewInput);
}

QStringList ConverterTest::eventTexts(const ConverterfrmDialog& w)
{
    return EventRowTexts(*w.viewEvent);
}

QList<int> ConverterTest::eventIcons(const ConverterfrmDialog& w)
{
    return EventRowIcons(*w.viewEvent);
}

QString ConverterTest::folderWith(const QString& name, const QStringList& files)
{
    const QString folder = HomeFile(name);
    QDir().mkpath(folder);
    for (const QString& file : files)
        EXPECT_TRUE(WriteWholeFile(folder + "/" + file, "data"));
    return folder;
}
