// Style sheet of one group of a style file, with its place marker replaced by
// the style directory so that image paths point into it.
#pragma once

#include <QString>

QString ChannelStyleSheet(const QString& styleDir, const QString& styleFile, const QString& group);
