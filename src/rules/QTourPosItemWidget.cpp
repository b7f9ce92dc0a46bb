/*
 * Fills and reads the scene combo box of one tour position. Each item stores the address of a
 * scene record as its data; SceneAt turns it back into a pointer, FindScene looks it up, and
 * selecting, removing and renaming build on these two. The records are not owned here and must
 * outlive their items.
 */
#include "QTourPosItemWidget.h"
#include "ui_QTourPosItemWidget.h"

namespace {
// Scene addresses travel as unsigned 64-bit item data, never cut to 32 bits.
QVariant sceneData(const tagTourSceneInfo* p)
{
    return QVariant::fromValue<quint64>(static_cast<quint64>(reinterpret_cast<quintptr>(p)));
}
}  // namespace

QTourPosItemWidget::QTourPosItemWidget(QWidget* pParent)
    : QWidget(pParent)
    , ui(new Ui::TourPosItemForm)
{
    // setupUi also connects on_m_cmbTourScene_currentIndexChanged by its name, so renaming the
    // slot or the combo box breaks that link.
    ui->setupUi(this);
}

QTourPosItemWidget::~QTourPosItemWidget()
{
    delete ui;
}

void QTourPosItemWidget::SetTourPosText(const QString& text)
{
    ui->m_labTourPos->setText(text);
}

tagTourSceneInfo* QTourPosItemWidget::SceneAt(int i) const
{
    // With nothing selected currentIndex() is -1, and this check makes GetCurrentScene return
    // null.
    if (i < 0 || i >= ui->m_cmbTourScene->count())
        return nullptr;
    const quint64 address = ui->m_cmbTourScene->itemData(i).value<quint64>();
    return reinterpret_cast<tagTourSceneInfo*>(static_cast<quintptr>(address));
}

int QTourPosItemWidget::FindScene(const tagTourSceneInfo* p) const
{
    return ui->m_cmbTourScene->findData(sceneData(p));
}

void QTourPosItemWidget::AddScene(tagTourSceneInfo* p)
{
    if (p)
        ui->m_cmbTourScene->addItem(p->strSceneName, sceneData(p));
}

void QTourPosItemWidget::RemoveSceneAt(int i)
{
    ui->m_cmbTourScene->removeItem(i);
}

void QTourPosItemWidget::RemoveScene(tagTourSceneInfo* p)
{
    // A record that is not listed gives -1, which removeItem ignores.
    ui->m_cmbTourScene->removeItem(FindScene(p));
}

void QTourPosItemWidget::ClearScenes()
{
    ui->m_cmbTourScene->clear();
}

void QTourPosItemWidget::SelectSceneById(unsigned int id)
{
    for (int i = 0; i < ui->m_cmbTourScene->count(); ++i) {
        const tagTourSceneInfo* scene = SceneAt(i);
        if (scene && scene->nSceneId == id) {
            ui->m_cmbTourScene->setCurrentIndex(i);
            return;
        }
    }
    ui->m_cmbTourScene->setCurrentIndex(-1);
}

void QTourPosItemWidget::SelectScene(tagTourSceneInfo* p)
{
    ui->m_cmbTourScene->setCurrentIndex(FindScene(p));
}

void QTourPosItemWidget::RefreshSceneText(int i)
{
    // The item holds its own copy of the name, so call this after a record is renamed.
    if (const tagTourSceneInfo* scene = SceneAt(i))
        ui->m_cmbTourScene->setItemText(i, scene->strSceneName);
}

tagTourSceneInfo* QTourPosItemWidget::GetCurrentScene() const
{
    return SceneAt(ui->m_cmbTourScene->currentIndex());
}

int QTourPosItemWidget::GetCurrentSceneIndex() const
{
    return ui->m_cmbTourScene->currentIndex();
}

void QTourPosItemWidget::SetDurationRange(int nMin, int nMax)
{
    ui->m_spDurationTime->setRange(nMin, nMax);
}

void QTourPosItemWidget::SetDuration(int n)
{
    ui->m_spDurationTime->setValue(n);
}

int QTourPosItemWidget::GetDuration() const
{
    return ui->m_spDurationTime->value();
}

void QTourPosItemWidget::on_m_cmbTourScene_currentIndexChanged(int i)
{
    // Also runs when code changes the selection, with i -1 once nothing is selected.
    emit SceneChanged(m_nIndex, i);
}
