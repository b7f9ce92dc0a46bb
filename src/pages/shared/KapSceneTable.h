// The scenes of a PTZ dome, one per preset (the scene id is the preset
// number): a one-column table of names (edited in place, at most 21
// characters) with scene boxes on other tabs that list the same scenes in
// the same order. Adding a scene stores the dome's present view as its
// preset, deleting one clears it, and making a scene current sends the dome
// there. Leaving the current scene asks the page first (its checks). The
// multi-scene and the intelli-track dome pages share it.
#pragma once

#include "QTourPosItemWidget.h"
#include "SceneRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class DeviceSdkAdapter;
class QComboBox;
class QTableWidget;
class QTableWidgetItem;

// One scene; its address is the user data (role 32) of its table item and box entries.
struct KapSceneItem : tagTourSceneInfo {
};

class KapSceneTable : public QObject
{
    Q_OBJECT
public:
    struct Texts {
        QString tooManyScenes;     // "Outrun max scene number!"
        QString presetRetry;       // "Set preset failed! Please save scene again!"
        QString presetFailed;      // "Set preset failed!"
        QString gotoFailed;        // "Go to preset failed!"
        QString emptyName;         // "Scene name can't be empty!"
        QString repeatedName;      // "Scene name can't repeat!"
        QString defaultName;       // "Scene%1"
        QString removeFailed;      // a preset that could not be cleared (empty: not reported)
    };
    // The PTZ door: the device adapter with the login and the channel.
    struct Endpoint {
        DeviceSdkAdapter* device = nullptr;
        long long login = 0;
        int channel = 0;
        // Through a video platform: its camera (the address of the camera's id text), used instead of channel.
        long long camera = 0;
    };

    explicit KapSceneTable(QObject* parent = nullptr);
    ~KapSceneTable() override;

    // The table and the boxes that follow it (connected here).
    void SetWidgets(QTableWidget* table, const QList<QComboBox*>& boxes, QWidget* messageParent);
    void SetTexts(const Texts& texts) { m_texts = texts; }
    void SetEndpoint(std::function<Endpoint()> endpoint) { m_endpoint = std::move(endpoint); }
    // The page's checks of the scene being left (row, with messages): false refuses the change.
    void SetLeaveCheck(std::function<bool(int row)> check) { m_leaveCheck = std::move(check); }
    void SetReady(bool ready) { m_bReady = ready; }
    void SetValidation(bool on) { m_bValidate = on; }
    // Scenes the table takes (at most 10) and the length of a name (set before
    // SetWidgets); named: a preset is stored with its scene's name.
    void SetLimits(int maxScenes, int nameLength);
    void SetPresetNamed(bool named) { m_bPresetNamed = named; }

    // Rows from the record's scenes (no preset is touched); then scene 1 is current.
    void Load(const IntelliTrackSceneRecord& record);
    void Pack(IntelliTrackSceneRecord* record) const;
    void Clear();

    // The buttons: a new scene (its preset set), the current one deleted, its preset stored again.
    void AddScene();
    void DeleteCurrent();
    void SavePreset();

    int RowCount() const { return m_scenes.size(); }
    int CurrentRow() const;
    int CurrentSceneId() const { return m_nCurrentId; }
    KapSceneItem* SceneAt(int row) const;
    int RowOfId(int sceneId) const;
    QList<KapSceneItem*> Scenes() const { return m_scenes; }
    // Moves the current scene to the row (with the leave check).
    void SelectRow(int row);
    // The names: row -1 every row against the later ones, else that row
    // against every other; silent: no message.
    bool CheckNames(int row, bool silent) const;

signals:
    void SceneAdded(KapSceneItem* scene);
    void SceneRenamed(int row);
    // Before the scene's entries go: its row and its id.
    void SceneRemoving(int row, int sceneId);
    // The current scene changed (ids; -1 for none).
    void CurrentSceneChanged(int sceneId, int previousId);

private:
    KapSceneItem* AppendRow(int sceneId, const QString& name);
    void OnCurrentCellChanged(int row, int previousRow);
    // The scene of the row becomes current: the news, the boxes, the dome sent to its preset.
    void MakeCurrent(int row);
    void OnItemChanged(QTableWidgetItem* item);
    void OnItemSelectionChanged();
    void OnBoxIndexChanged(int index);
    void SyncBoxes(int row);
    int NewSceneId() const;
    QString DefaultName() const;
    bool Preset(int op, int sceneId, const QString& name = QString()) const;
    void Warn(const QString& text) const;

    QTableWidget* m_table = nullptr;
    QList<QComboBox*> m_boxes;
    QWidget* m_messageParent = nullptr;
    Texts m_texts;
    std::function<Endpoint()> m_endpoint;
    std::function<bool(int)> m_leaveCheck;
    QList<KapSceneItem*> m_scenes;
    int m_nCurrentId = -1;
    bool m_bReady = true;
    bool m_bCellChangeLive = true;
    bool m_bReselect = false;
    bool m_bValidate = true;
    bool m_bBoxSync = false;
    bool m_bPresetNamed = false;
    int m_nMaxScenes = KAP_MAX_TRACK_SCENES;
    int m_nNameLength = 21;
};
