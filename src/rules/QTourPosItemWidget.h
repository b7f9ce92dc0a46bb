// One position of a PTZ tour: its number, the scene shown there and the time
// the camera stays. Scene items carry the address of the page's scene record.
#pragma once


#include <QString>
#include <QWidget>

// The part of a page's scene record that tour positions read: the page's
// scene records begin with these two fields (or derive from this record).
struct tagTourSceneInfo {
    quint32 nSceneId;
    QString strSceneName;
};

namespace Ui {
class TourPosItemForm;
}

class QTourPosItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTourPosItemWidget(QWidget* pParent = nullptr);
    ~QTourPosItemWidget() override;

    void SetIndex(int n) { m_nIndex = n; }
    int GetIndex() const { return m_nIndex; }
    void SetTourPosText(const QString& text);

    void AddScene(tagTourSceneInfo* p);
    void RemoveSceneAt(int i);
    void RemoveScene(tagTourSceneInfo* p);
    void ClearScenes();
    // The first scene with that id becomes current; none matching: index -1.
    void SelectSceneById(unsigned int id);
    void SelectScene(tagTourSceneInfo* p);
    void RefreshSceneText(int i);
    tagTourSceneInfo* GetCurrentScene() const;
    int GetCurrentSceneIndex() const;

    void SetDurationRange(int nMin, int nMax);
    void SetDuration(int n);
    int GetDuration() const;

signals:
    void SceneChanged(int nIndex, int nSceneIndex);

private slots:
    void on_m_cmbTourScene_currentIndexChanged(int i);

private:
    Ui::TourPosItemForm* ui;
    tagTourSceneInfo* SceneAt(int i) const;
    int FindScene(const tagTourSceneInfo* p) const;

    int m_nIndex = 0;
};
