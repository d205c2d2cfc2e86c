#pragma once
// What the disc-information and recorder dialogs show, as plain functions of
// the writer's values.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

// The total capacity of the disc-information dialog: bytes in MB with at
// least three integer digits and two decimals ("012.50 MB", "000.00 MB").
QString DiscInfoTotalText(int64_t bytes);

// A row of the recorder list: " vendor  product  revision".
QString RecorderRowText(const QString& vendor, const QString& product, const QString& revision);
// The recorder's buffer in MB with one decimal ("2.0 MB").
QString RecorderBufferText(int32_t bytes);
QString BurnProofText(bool burnProof);

// Where the write dialog opens: its right edge 300 twips inside the burner's
// right edge, its bottom edge 300 twips below the burner's bottom edge.
QPoint WriteDialogPlace(const QRect& burner, const QSize& dialog);
