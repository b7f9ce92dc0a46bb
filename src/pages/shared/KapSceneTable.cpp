/*
 * Keeps a list of scenes, a one-column table and several combo boxes in step, and ties the choice
 * of a scene to the device's presets. m_scenes owns the scenes, and its index is also the table
 * row and the box index, so additions and removals must touch all three. A change of row normally
 * passes OnCurrentCellChanged, which may ask the leave check, and then MakeCurrent, which
 * announces the change, moves the boxes and sends the device to the preset. Flags such as
 * m_bCellChangeLive and m_bBoxSync keep the class's own updates from being taken for the user's.
 */
#include "KapSceneTable.h"

#include "DeviceSdkAdapter.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "QNameItemDelegate.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

namespace {
constexpr int kSceneRole = Qt::UserRole;
enum PresetOp { kSet, kGoto, kClear };

KapSceneItem* ItemScene(const QTableWidgetItem* item)
{
    return item ? reinterpret_cast<KapSceneItem*>(item->data(kSceneRole).value<qulonglong>()) : nullptr;
}
}  // namespace

KapSceneTable::KapSceneTable(QObject* parent) : QObject(parent) {}

KapSceneTable::~KapSceneTable()
{
    qDeleteAll(m_scenes);
}

void KapSceneTable::SetWidgets(QTableWidget* table, const QList<QComboBox*>& boxes, QWidget* messageParent)
{
    m_table = table;
    m_boxes = boxes;
    m_messageParent = messageParent;
    if (!m_table)
        return;
    m_table->setColumnCount(1);
    auto* delegate = new QNameItemDelegate(m_table);
    delegate->SetMaxLength(m_nNameLength);
    m_table->setItemDelegate(delegate);
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { OnCurrentCellChanged(row, previousRow); });
    connect(m_table, &QTableWidget::itemChanged, this, &KapSceneTable::OnItemChanged);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &KapSceneTable::OnItemSelectionChanged);
    for (QComboBox* box : qAsConst(m_boxes))
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &KapSceneTable::OnBoxIndexChanged);
}

void KapSceneTable::SetLimits(int maxScenes, int nameLength)
{
    m_nMaxScenes = std::clamp(maxScenes, 0, KAP_MAX_TRACK_SCENES);
    m_nNameLength = nameLength;
}

void KapSceneTable::Warn(const QString& text) const
{
    ShowMessageBox(KapMessageWarning, text, m_messageParent);
}

int KapSceneTable::CurrentRow() const
{
    return m_table ? m_table->currentRow() : -1;
}

KapSceneItem* KapSceneTable::SceneAt(int row) const
{
    return row >= 0 && row < m_scenes.size() ? m_scenes.at(row) : nullptr;
}

int KapSceneTable::RowOfId(int sceneId) const
{
    for (int i = 0; i < m_scenes.size(); ++i)
        if (int(m_scenes[i]->nSceneId) == sceneId)
            return i;
    return -1;
}

// Without an endpoint or a device nothing is sent and the result is false, which the callers treat
// like a failed command.
bool KapSceneTable::Preset(int op, int sceneId, const QString& name) const
{
    const Endpoint e = m_endpoint ? m_endpoint() : Endpoint{};
    if (!e.device)
        return false;
    const long long channel = e.camera ? e.camera : e.channel;
    switch (op) {
    case kSet: {
        const QByteArray named = m_bPresetNamed ? name.toUtf8() : QByteArray();
        return e.device->PtzSetPresetEx(e.login, channel, sceneId, named.constData());
    }
    case kGoto: return e.device->PtzGotoPresetEx(e.login, channel, sceneId);
    default: return e.device->PtzRemovePresetEx(e.login, channel, sceneId);
    }
}

// --- rows ---------------------------------------------------------------------------------

KapSceneItem* KapSceneTable::AppendRow(int sceneId, const QString& name)
{
    // The scene is in m_scenes before its row and box entries exist, and SceneAdded goes out only
    // after them, so listeners find all three complete.
    auto* scene = new KapSceneItem;
    scene->nSceneId = quint32(sceneId);
    scene->strSceneName = name;
    m_scenes.append(scene);
    const QVariant data = QVariant::fromValue(qulonglong(reinterpret_cast<quintptr>(scene)));
    const bool live = m_bCellChangeLive;
    m_bCellChangeLive = false;
    {
        const QSignalBlocker blocker(m_table);
        auto* item = new QTableWidgetItem(name);
        item->setData(kSceneRole, data);
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, item);
    }
    for (QComboBox* box : qAsConst(m_boxes)) {
        const QSignalBlocker blocker(box);
        box->addItem(name, data);
    }
    m_bCellChangeLive = live;
    emit SceneAdded(scene);
    return scene;
}

void KapSceneTable::Load(const IntelliTrackSceneRecord& record)
{
    Clear();
    const int count = std::clamp(int(record.sceneNum), 0, KAP_MAX_TRACK_SCENES);
    for (int i = 0; i < count; ++i)
        AppendRow(record.scenes[i].sceneId, KapRecordText::fieldText(record.scenes[i].name, KAP_TRACK_SCENE_NAME_LEN));
    // Scene 1 becomes current everywhere, without the leave check.
    const bool validate = m_bValidate;
    m_bValidate = false;
    // Dropping the current cell first makes row 0 a real change, from -1 to 0. If m_bReady is set,
    // MakeCurrent then runs and also sends the device to that scene's preset.
    m_table->setCurrentCell(-1, 0);
    if (!m_scenes.isEmpty())
        m_table->setCurrentCell(0, 0);
    m_bValidate = validate;
}

void KapSceneTable::Pack(IntelliTrackSceneRecord* record) const
{
    // All slots are reset first, so those past sceneNum carry no old scenes: with 3 scenes,
    // entries 0 to 2 are filled and the rest stay at their defaults.
    for (tagTrackScene& scene : record->scenes)
        scene = tagTrackScene{};
    record->sceneNum = 0;
    for (const KapSceneItem* scene : m_scenes) {
        if (record->sceneNum >= KAP_MAX_TRACK_SCENES)
            break;
        tagTrackScene& entry = record->scenes[record->sceneNum++];
        entry.sceneId = int32_t(scene->nSceneId);
        KapRecordText::copyText(scene->strSceneName, entry.name, KAP_TRACK_SCENE_NAME_LEN);
    }
}

void KapSceneTable::Clear()
{
    const bool validate = m_bValidate;
    m_bValidate = false;
    while (!m_scenes.isEmpty()) {
        // Going from the last scene to the first keeps the remaining indexes valid for the
        // listeners, and the scene is still alive while they run.
        emit SceneRemoving(m_scenes.size() - 1, int(m_scenes.last()->nSceneId));
        delete m_scenes.takeLast();
    }
    for (QComboBox* box : qAsConst(m_boxes)) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    if (m_table) {
        const QSignalBlocker blocker(m_table);
        m_table->setRowCount(0);
    }
    const int previous = m_nCurrentId;
    // The id is reset before the signal, so a listener that asks CurrentSceneId() gets -1 as well.
    m_nCurrentId = -1;
    if (previous != -1)
        emit CurrentSceneChanged(-1, previous);
    m_bValidate = validate;
}

// Takes the lowest free id: with 1, 2 and 4 in use it is 3. The 0 for none free can't reach
// AddScene, whose limit leaves at least one id unused.
int KapSceneTable::NewSceneId() const
{
    for (int id = 1; id <= KAP_MAX_TRACK_SCENES; ++id)
        if (RowOfId(id) < 0)
            return id;
    return 0;
}

// Searched apart from the ids, so the two numbers can differ: with the text "Scene%1", if scene 1
// is renamed "Gate", the next scene gets id 2 but the name "Scene1".
QString KapSceneTable::DefaultName() const
{
    for (int n = 1; n <= KAP_MAX_TRACK_SCENES; ++n) {
        const QString name = m_texts.defaultName.arg(n);
        if (std::none_of(m_scenes.begin(), m_scenes.end(),
                         [&name](const KapSceneItem* s) { return s->strSceneName == name; }))
            return name;
    }
    return QString();
}

void KapSceneTable::AddScene()
{
    // The check comes before anything else, so a refusal leaves neither a preset nor a row behind.
    // Validation is switched off further down so that the row change doesn't ask again.
    if (!m_table || (m_leaveCheck && CurrentRow() >= 0 && !m_leaveCheck(CurrentRow())))
        return;
    if (m_scenes.size() >= m_nMaxScenes) {
        Warn(m_texts.tooManyScenes);
        return;
    }
    const int id = NewSceneId();
    const QString name = DefaultName();
    if (!Preset(kSet, id, name))
        Warn(m_texts.presetRetry);
    AppendRow(id, name);
    const bool validate = m_bValidate;
    m_bValidate = false;
    m_table->setCurrentCell(m_scenes.size() - 1, 0);
    m_bValidate = validate;
}

void KapSceneTable::DeleteCurrent()
{
    const int row = CurrentRow();
    KapSceneItem* scene = SceneAt(row);
    if (!scene)
        return;
    const bool validate = m_bValidate;
    m_bValidate = false;
    const int id = int(scene->nSceneId);
    // Listeners are told while the row and the scene still exist and the indexes still match.
    emit SceneRemoving(row, id);
    m_scenes.removeAt(row);
    for (QComboBox* box : qAsConst(m_boxes)) {
        const QSignalBlocker blocker(box);
        box->removeItem(row);
    }
    // The table moves to a neighbouring row, which becomes current (its
    // index may be the deleted row's).
    m_bCellChangeLive = false;
    m_table->removeRow(row);
    m_bCellChangeLive = true;
    // MakeCurrent compares ids rather than rows, so deleting row 1 of 3 counts as a change even if
    // the next scene takes over row 1. In an emptied table the row is -1 and no scene is current.
    MakeCurrent(m_table->currentRow());
    if (!Preset(kClear, id) && !m_texts.removeFailed.isEmpty())
        Warn(m_texts.removeFailed);
    delete scene;
    m_bValidate = validate;
}

void KapSceneTable::SavePreset()
{
    const KapSceneItem* scene = SceneAt(RowOfId(m_nCurrentId));
    if (m_nCurrentId > 0 && !Preset(kSet, m_nCurrentId, scene ? scene->strSceneName : QString()))
        Warn(m_texts.presetFailed);
}

bool KapSceneTable::CheckNames(int row, bool silent) const
{
    const auto refuse = [this, silent](const QString& text) {
        if (!silent)
            Warn(text);
        return false;
    };
    for (int i = 0; i < m_scenes.size(); ++i) {
        if (row >= 0 && i != row)
            continue;
        const QString name = m_scenes[i]->strSceneName;
        if (name.isEmpty())
            return refuse(m_texts.emptyName);
        // A single row is compared with all the others; a full check only looks ahead, since the
        // earlier pairs are done. Names "A", "A", "" are thus refused as repeated, not as empty.
        for (int j = row >= 0 ? 0 : i + 1; j < m_scenes.size(); ++j)
            if (j != i && m_scenes[j]->strSceneName == name)
                return refuse(m_texts.repeatedName);
    }
    return true;
}

// --- the table's and the boxes' signals ------------------------------------------------------

void KapSceneTable::SelectRow(int row)
{
    if (m_table && row >= 0 && row < m_scenes.size())
        m_table->setCurrentCell(row, 0);
}

void KapSceneTable::OnCurrentCellChanged(int row, int previousRow)
{
    if (!m_bReady || !m_bCellChangeLive || row == previousRow)
        return;
    if (m_bValidate && previousRow >= 0 && previousRow < m_scenes.size() && m_leaveCheck
        && !m_leaveCheck(previousRow)) {
        m_bCellChangeLive = false;
        m_table->setCurrentCell(previousRow, 0);
        m_bCellChangeLive = true;
        // A mouse press selects the clicked row only after this signal; the flag makes
        // OnItemSelectionChanged bring the selection back to the restored row.
        m_bReselect = true;
        SyncBoxes(previousRow);
        return;
    }
    MakeCurrent(row);
}

// Does nothing when the id stays the same, so the device isn't sent to its present preset again.
void KapSceneTable::MakeCurrent(int row)
{
    const int previousId = m_nCurrentId;
    KapSceneItem* scene = SceneAt(row);
    m_nCurrentId = scene ? int(scene->nSceneId) : -1;
    if (m_nCurrentId == previousId)
        return;
    emit CurrentSceneChanged(m_nCurrentId, previousId);
    SyncBoxes(row);
    if (scene && !Preset(kGoto, m_nCurrentId))
        Warn(m_texts.gotoFailed);
}

void KapSceneTable::SyncBoxes(int row)
{
    // The flag starts out false, so until the first sync here a change in a box is ignored.
    m_bBoxSync = false;
    for (QComboBox* box : qAsConst(m_boxes))
        box->setCurrentIndex(row);
    m_bBoxSync = true;
}

void KapSceneTable::OnItemChanged(QTableWidgetItem* item)
{
    KapSceneItem* scene = ItemScene(item);
    if (!scene)
        return;
    // The text is taken as typed; empty or repeated names are left to CheckNames.
    scene->strSceneName = item->text();
    const int row = m_scenes.indexOf(scene);
    for (QComboBox* box : qAsConst(m_boxes))
        box->setItemText(row, scene->strSceneName);
    emit SceneRenamed(row);
}

void KapSceneTable::OnItemSelectionChanged()
{
    if (!m_bReady || !m_bReselect)
        return;
    m_bReselect = false;
    m_bCellChangeLive = false;
    m_table->setCurrentCell(m_table->currentRow(), 0);
    m_bCellChangeLive = true;
}

void KapSceneTable::OnBoxIndexChanged(int index)
{
    if (!m_bReady || !m_bBoxSync)
        return;
    const int row = CurrentRow();
    if (index == row)
        return;
    // The check runs here and validation is then off for SelectRow, so it isn't asked twice. A
    // refusal puts the boxes back on the old row.
    if (m_leaveCheck && row >= 0 && !m_leaveCheck(row)) {
        SyncBoxes(row);
        return;
    }
    const bool validate = m_bValidate;
    m_bValidate = false;
    SelectRow(index);
    m_bValidate = validate;
}
