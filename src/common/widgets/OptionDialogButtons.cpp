/*
 * Builds the Ok, Cancel and Apply row of picture buttons named ImageCMD0 to ImageCMD2 and routes
 * each click to clicked with the button's index.
 */
#include "common/widgets/OptionDialogButtons.h"

#include "common/widgets/PictureButton.h"

#include <QBoxLayout>

std::array<QPushButton*, 3> AddOptionDialogButtons(QWidget* dialog, QBoxLayout* layout,
                                                   const std::function<void(int)>& clicked)
{
    static const char* const words[3] = {"Ok", "Cancel", "Apply"};
    std::array<QPushButton*, 3> buttons{};
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        buttons[i] = MakePictureButton(QString::fromLatin1(words[i]), dialog, QStringLiteral("ImageCMD%1").arg(i));
        // Each lambda holds its own copy of clicked, so the caller's function need not outlive
        // this call.
        QObject::connect(buttons[i], &QPushButton::clicked, dialog, [clicked, i] { clicked(i); });
        row->addWidget(buttons[i]);
    }
    layout->addLayout(row);
    return buttons;
}
