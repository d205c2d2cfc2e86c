/*
 * Builds the help window and fills it once from a folder of HTML pages. The constructor lays out
 * the Contents and Index tabs beside a browser, and loadPages fills pages_, titles_ and index_
 * with their list rows. Every way to a page goes through showTopic, which finds the page and
 * passes it and its anchor to openPage: a contents or index click, Enter in the find box, a
 * browser link or an outside call. openPage keeps currentPage_ and currentAnchor_ for currentTopic
 * and for links within the shown page.
 */
#include "platform/ui/HelpViewer.h"

#include "platform/ui/UiBackend.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Help pages are small; only this much of a file is read.
constexpr qint64 MaxPageBytes = 4 * 1024 * 1024;

// A file that cannot be opened gives an empty string. A missing toc.txt then gives no order, and
// an unreadable page gets its file name as title and no keywords.
QString readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(MaxPageBytes));
}

QString pageTitle(const QString& html, const QString& fallback)
{
    // The lazy match stops at the first </title>, and the title may span lines. simplified folds
    // its whitespace, and a blank title gives the fallback.
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    const QString text = title.match(html).captured(1).simplified();
    return text.isEmpty() ? fallback : text;
}

QStringList pageKeywords(const QString& html)
{
    // Only the first keywords tag counts, with name before content in double quotes. Blank words
    // are dropped: content " rip, burn ," gives "rip" and "burn".
    static const QRegularExpression meta(
        QStringLiteral("<meta\\s+name\\s*=\\s*\"keywords\"\\s+content\\s*=\\s*\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    QStringList words;
    for (const QString& w : meta.match(html).captured(1).split(QLatin1Char(',')))
        if (!w.trimmed().isEmpty())
            words << w.simplified();
    return words;
}

bool isPageName(const QString& name)
{
    return name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)
           || name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
}

}

HelpViewer::HelpViewer(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(folder)
{
    setWindowTitle(QStringLiteral("Tunemill Help"));
    resize(sizeHint());
    // Closed with Esc or Ctrl+W, as a help window is.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        // In window context, Esc and Ctrl+W close the window whatever child has focus, the find
        // box included.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    tabs_ = new QTabWidget;
    contents_ = new QTreeWidget;
    contents_->setHeaderHidden(true);
    contents_->setRootIsDecorated(false);
    tabs_->addTab(contents_, QStringLiteral("Contents"));

    auto* indexPane = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPane);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexFind_ = new QLineEdit;
    indexList_ = new QListWidget;
    indexLayout->addWidget(indexFind_);
    indexLayout->addWidget(indexList_);
    tabs_->addTab(indexPane, QStringLiteral("Index"));

    browser_ = new QTextBrowser;
    // The browser follows no links itself. anchorClicked sends each link to followLink, which
    // sends help links through showTopic and other links to the UI backend.
    browser_->setOpenLinks(false);

    auto* splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The starting widths add up to the 800 of sizeHint. Only the browser grows with the window.
    splitter->setSizes({220, 580});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    // Must come before the showTopic below, which looks pages up in pages_.
    loadPages();

    connect(contents_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showTopic(item->data(0, Qt::UserRole).toString()); });
    connect(contents_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showTopic(item->data(0, Qt::UserRole).toString()); });
    connect(indexList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toString()); });
    connect(indexList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toString()); });
    connect(indexFind_, &QLineEdit::textEdited, this, &HelpViewer::findInIndex);
    connect(indexFind_, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = indexList_->currentItem())
            showTopic(item->data(Qt::UserRole).toString());
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);

    // An empty topic names no page. It shows the first contents page, or the no-pages text when
    // the folder has none.
    showTopic(QString());
}

void HelpViewer::loadPages()
{
    const QDir dir(folder_);
    QStringList found;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (isPageName(name))
            found << name;

    // Splitting on runs of CR and LF drops CRLF endings and blank lines. A name counts only when
    // it exactly matches a found file that is not listed yet, and unlisted files follow in name
    // order: files a, b, c with toc lines c, x, c give c, a, b.
    const QStringList order = readPage(dir.filePath(QStringLiteral("toc.txt")))
                                  .split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                         Qt::SkipEmptyParts);
    for (const QString& line : order) {
        const QString name = line.trimmed();
        if (found.contains(name) && !pages_.contains(name))
            pages_ << name;
    }
    for (const QString& name : found)
        if (!pages_.contains(name))
            pages_ << name;

    // Rows are added in pages_ order, so a page's tree row equals its position in pages_, which
    // openPage relies on.
    for (const QString& page : pages_) {
        const QString html = readPage(dir.filePath(page));
        const QString title = pageTitle(html, page);
        titles_[page] = title;
        auto* item = new QTreeWidgetItem(contents_, QStringList(title));
        item->setData(0, Qt::UserRole, page);
        index_.append({title, page});
        for (const QString& word : pageKeywords(html))
            index_.append({word, page});
    }
    // The sort is stable, so words that differ only by case keep their loading order, with a
    // page's title before its keywords. The same word on two pages stays as two rows.
    std::stable_sort(index_.begin(), index_.end(), [](const IndexEntry& a, const IndexEntry& b) {
        return a.word.compare(b.word, Qt::CaseInsensitive) < 0;
    });
    for (const IndexEntry& entry : index_) {
        auto* item = new QListWidgetItem(entry.word, indexList_);
        item->setData(Qt::UserRole, entry.page);
    }
}

bool HelpViewer::showTopic(const QString& topic)
{
    // Splits at the first '#', so "a.htm#x#y" gives anchor "x#y". The page name ignores case, so
    // "Overview.HTM" opens overview.htm.
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    const QString page = hash < 0 ? topic : topic.left(hash);
    const QString anchor = hash < 0 ? QString() : topic.mid(hash + 1);
    auto known = std::find_if(pages_.begin(), pages_.end(), [&](const QString& p) {
        return p.compare(page, Qt::CaseInsensitive) == 0;
    });
    // For an unknown page, the Contents tab comes up and the first page shows without the anchor.
    if (known == pages_.end()) {
        tabs_->setCurrentIndex(0);
        openPage(pages_.isEmpty() ? QString() : pages_.first(), QString());
        return false;
    }
    openPage(*known, anchor);
    return true;
}

void HelpViewer::openPage(const QString& page, const QString& anchor)
{
    currentPage_ = page;
    currentAnchor_ = anchor;
    if (page.isEmpty()) {
        browser_->setPlainText(QStringLiteral("No help pages are installed."));
        return;
    }
    const QString path = QDir(folder_).filePath(page);
    // "qrc" + ":/help/a.htm" makes qrc:/help/a.htm, and other paths become file URLs.
    QUrl url = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                 : QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    browser_->setSource(url);
    const int row = int(pages_.indexOf(page));
    if (QTreeWidgetItem* item = contents_->topLevelItem(row))
        contents_->setCurrentItem(item);
}

void HelpViewer::followLink(const QUrl& link)
{
    // Links with no scheme, or with qrc or file, use only their file name, so the page must be in
    // the help folder. A bare "#sites" has an empty path and stays on the current page.
    const QString scheme = link.scheme().toLower();
    if (scheme.isEmpty() || scheme == QStringLiteral("qrc") || scheme == QStringLiteral("file")) {
        const QString page = link.path().isEmpty() ? currentPage_ : link.fileName();
        showTopic(link.hasFragment() ? page + QLatin1Char('#') + link.fragment() : page);
        return;
    }
    CurrentUi().openUrl(link);
}

void HelpViewer::findInIndex(const QString& text)
{
    // In the sorted list, the first prefix match is the first such word. With no match, the row
    // stays as it was.
    for (int i = 0; i < indexList_->count(); ++i) {
        if (indexList_->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            indexList_->setCurrentRow(i);
            return;
        }
    }
}

QString HelpViewer::currentTopic() const
{
    if (currentAnchor_.isEmpty())
        return currentPage_;
    return currentPage_ + QLatin1Char('#') + currentAnchor_;
}
