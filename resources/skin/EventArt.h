#pragma once
// The icon strip of the events panel (common/skin/EventsSheet.h).

#include <QImage>

QImage RenderEventIcons();
