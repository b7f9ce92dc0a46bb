// What the channel lists share: the interface the exported channel widget
// drives (style, device, load, result signal), the analysis channel tree
// with one root item and one child per channel, the assignment of selected
// sources to channels with wrap-around and their release, the read flags
// (a channel whose read failed is shown but neither edited nor written) and
// Apply, Save and Close. A list supplies its sources and how a channel binds
// to one; the channel sources are written by one shared walk.
#pragma once

#include "ChannelSourceInfo.h"
#include "DeviceSdkAdapter.h"
#include "KapSettingTypes.h"

#include <QList>
#include <QString>
#include <QTreeWidgetItem>
#include <QWidget>

#include <memory>

class QTreeWidget;

class QKapChannelsListWidget : public QWidget
{
    Q_OBJECT
public:
    // Analysis channels a list shows at most: a larger count from the device
    // is clamped to it, so a load makes at most this many reads.
    static constexpr int MaxAnalyseChannels = 256;

    explicit QKapChannelsListWidget(QWidget* parent = nullptr);
    ~QKapChannelsListWidget() override;

    // Loads the list's form and style from the style directory.
    virtual void SetViewStyle(QString styleDir, QString styleFile) = 0;
    // True when the form and all the widgets the list works with were found.
    virtual bool CheckUiValid() const = 0;
    void SetDeviceInfo(long loginHandle, QString deviceName);
    // Reads everything from the device (synchronously) and fills the trees.
    virtual void ShowChannelsInfo() = 0;

signals:
    void KapChlConfigResult(KapSettingResult result);

public slots:
    void on_m_trAnalysisChannels_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_btnSetChlDev_clicked();
    void on_m_btnRemoveChlDev_clicked();
    void on_m_btnApply_clicked();
    void on_m_btnSave_clicked();
    void on_m_btnClose_clicked();

protected:
    // --- what a list supplies ---
    virtual QTreeWidget* AnalysisTree() const = 0;
    // The sources the user selected, in the order the assignment uses them.
    virtual QList<QTreeWidgetItem*> SelectedSources() = 0;
    virtual bool HasSource(const tagChannelSourceInfo& channel) const = 0;
    // Binds the source to the channel item, replacing the channel's source.
    virtual void BindSource(QTreeWidgetItem* source, QTreeWidgetItem* channelItem) = 0;
    // Releases the channel's source; with a source given only when it is that one.
    virtual void UnbindSource(QTreeWidgetItem* channelItem, QTreeWidgetItem* source) = 0;
    virtual void ShowChannelDetail(QTreeWidgetItem* item) = 0;
    // Fills the records of the channels before they are written.
    virtual void PackChannelsConfig() = 0;
    virtual bool SaveChannelsConfig() = 0;

    // --- shared services ---
    // Replaces the list's form (deleting the one shown before) by the form
    // file of the style directory, laid out to fill the list; null on failure.
    QWidget* LoadForm(const QString& styleDir, const QString& formFile);
    // Reads the channel count (warning and false when the device gives none).
    bool LoadDeviceCaps();
    // Reads the source of every channel into m_lstChannels; the channels whose
    // read failed keep a zeroed record and are marked unread. False when any failed.
    bool ReadChannelSources(int waitTime);
    // Writes the source of every channel that was read; a refused channel is
    // reported once and the others are still written.
    bool WriteChannelSources(int waitTime);
    // A child item of the channel tree for the record: its address as data,
    // disabled when its read failed.
    QTreeWidgetItem* AddChannelItem(QTreeWidgetItem* root, const std::shared_ptr<tagChannelSourceInfo>& channel,
                                    const QString& text);
    // Marks the load finished or failed; Apply and Save report a failed or
    // missing load as a failure (with its message) and write nothing.
    void SetLoadResult(bool loaded, const QString& failure = QString());
    QTreeWidgetItem* ChannelItem(int index) const;
    static tagChannelSourceInfo* ChannelOf(QTreeWidgetItem* item);
    template <class T>
    static quint64 AddressOf(const T* record)
    {
        return quint64(reinterpret_cast<quintptr>(record));
    }
    // The record whose address an item carries (null for none).
    template <class T>
    static T* RecordOf(const QTreeWidgetItem* item)
    {
        return item ? reinterpret_cast<T*>(quintptr(item->data(0, Qt::UserRole).toULongLong())) : nullptr;
    }
    // A text of the list, translated in the context of the list's own class.
    QString ListText(const char* source) const;

    QWidget* m_pFormWidget = nullptr;
    long m_lLoginHandle = 0;
    QString m_strDeviceName;
    DeviceSdkAdapter m_devSdk;
    int m_nAnalyseChlCount = 0;
    // Owned records; items carry their addresses, so the list changes only
    // at the start of a load, before the trees are cleared.
    QList<std::shared_ptr<tagChannelSourceInfo>> m_lstChannels;

private:
    void WriteResult(KapSettingResult success, KapSettingResult failure);

    bool m_bLoaded = false;
    QString m_strLoadFailure;
};
