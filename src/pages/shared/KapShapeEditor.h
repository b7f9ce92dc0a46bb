// What the shared shape editors of the pages (lane table, region tree,
// calibration tree and area, reference sizes) have in common: the view they
// draw in, the shape editor of that view (the page's; it outlives them), and
// the widget their warnings are shown over.
#pragma once

#include <QObject>
#include <QString>

class QDrawWidget;
class QShapeOperator;
class QWidget;

class KapShapeEditor : public QObject
{
    Q_OBJECT
public:
    explicit KapShapeEditor(QObject* parent = nullptr) : QObject(parent) {}
    KapShapeEditor(QShapeOperator* shapes, QObject* parent) : QObject(parent), m_shapes(shapes) {}

protected:
    void SetEditorWidgets(QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent);
    // A warning over the message parent.
    void Warn(const QString& text) const;

    QDrawWidget* m_view = nullptr;
    QShapeOperator* m_shapes = nullptr;
    QWidget* m_messageParent = nullptr;
};
