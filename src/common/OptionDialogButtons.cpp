/*
 * Builds a right-aligned row of three picture buttons from the OptionDialogLayout tables, each
 * with a ":/skin/" picture, a fixed size and an accessible name. It adds the row to the given
 * layout and returns the buttons. A click on button i calls clicked with i, so the caller tells
 * them apart by index.
 */
#include "common/OptionDialogButtons.h"

#include "common/skin/OptionDialogLayout.h"
#include "platform/controls/ImageControl.h"

#include <QBoxLayout>
#include <QPixmap>

namespace L = OptionDialogLayout;

std::array<ImageControl*, 3> AddOptionDialogButtons(QWidget* dialog, QBoxLayout* layout,
                                                    const std::function<void(int)>& clicked)
{
    std::array<ImageControl*, 3> buttons{};
    auto* row = new QHBoxLayout;
    row->setSpacing(L::ButtonGap);
    // The stretch before the buttons pushes them to the right end of the row.
    row->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new ImageControl(dialog);
        buttons[i]->setPicture(QPixmap(QStringLiteral(":/skin/") + QString::fromLatin1(L::ButtonPictures[i])));
        buttons[i]->setFixedSize(L::ButtonWidth, L::ButtonHeight);
        buttons[i]->setAccessibleName(QString::fromLatin1(L::ButtonWords[i]));
        buttons[i]->setCursor(Qt::PointingHandCursor);
        QObject::connect(buttons[i], &ImageControl::clicked, dialog, [clicked, i] { clicked(i); });
        row->addWidget(buttons[i]);
    }
    layout->addLayout(row);
    return buttons;
}
