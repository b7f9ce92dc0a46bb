// Helpers of the channel tests: style directory, message recorder, clicks on
// tree items, and a file analyser with a known set of media files.
#pragma once

#include "EmulatedDeviceControl.h"
#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "MessageLog.h"

#include <QTreeWidget>
#include <QtTest>

namespace ChannelsTest {

inline QString StyleDir()
{
    return qEnvironmentVariable("KAP_STYLE_DIR");
}

using ::MessageLog;

inline void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(item).center());
}

// Index of the current child of the first top-level item; -1 for that item
// itself, -2 for none.
inline int CurrentChild(const QTreeWidget* tree)
{
    QTreeWidgetItem* item = tree->currentItem();
    if (!item)
        return -2;
    return item->parent() ? item->parent()->indexOfChild(item) : -1;
}

// Texts of the children of the first top-level item.
inline QStringList ChildTexts(QTreeWidget* tree)
{
    QStringList texts;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        texts.append(root->child(i)->text(0));
    return texts;
}

// Device path of the media file fN the file analyser is given.
inline QString MediaPath(int n)
{
    return QStringLiteral("D:\\Record\\f%1.mp4").arg(n);
}

// Replaces the device's media files by f0..f(count-1) (kind 2), plus one file
// of another kind that the list does not show.
inline void UseMediaFiles(EmulatedDeviceFixture& device, int count)
{
    ZQEmu_ClearFiles(device.Login());
    for (int i = 0; i < count; ++i) {
        ZQEmuMediaFile file;
        file.path = MediaPath(i).toStdString();
        file.channel = i % 4;
        file.kind = 2;
        file.sizeKB = 1024;
        ZQEmu_AddMediaFile(device.Login(), file);
    }
    ZQEmuMediaFile other;
    other.path = "D:\\Record\\other.mp4";
    other.kind = 1;
    ZQEmu_AddMediaFile(device.Login(), other);
}

// The stored source text of a channel that analyses media file fN.
inline QString SourceText(int n)
{
    return QStringLiteral("{\"enable\":true,\"filePath\":\"D:\\\\Record\\\\f%1.mp4\",\"fileType\":1,\"sourceType\":1}")
        .arg(n);
}

}  // namespace ChannelsTest
