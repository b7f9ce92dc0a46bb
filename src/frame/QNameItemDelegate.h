// Item delegate for name cells: the editor accepts one or more word characters
// (letters, digits, underscore) up to a maximum length (21 by default).
#pragma once

#include <QStyledItemDelegate>

class QNameItemDelegate : public QStyledItemDelegate
{
public:
    explicit QNameItemDelegate(QObject* pParent = nullptr);
    ~QNameItemDelegate() override;

    void SetMaxLength(int n);

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    int m_nMaxLength = 21;
};
