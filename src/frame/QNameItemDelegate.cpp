#include "QNameItemDelegate.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QNameItemDelegate::QNameItemDelegate(QObject* pParent)
    : QStyledItemDelegate(pParent)
{
}

QNameItemDelegate::~QNameItemDelegate() = default;

void QNameItemDelegate::SetMaxLength(int n)
{
    m_nMaxLength = n;
}

QWidget* QNameItemDelegate::createEditor(QWidget* pParent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const
{
    auto* pEditor = new QLineEdit(pParent);
    // \w with Unicode properties: letters and digits of every script, and '_'.
    const QRegularExpression rx(QStringLiteral("[\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
    pEditor->setValidator(new QRegularExpressionValidator(rx, pEditor));
    pEditor->setMaxLength(m_nMaxLength);
    return pEditor;
}

void QNameItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(editor))
        pEdit->setText(index.model()->data(index, Qt::EditRole).toString());
}

void QNameItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    auto* pEdit = qobject_cast<QLineEdit*>(editor);
    // An empty name is not acceptable input: the cell keeps its name.
    if (pEdit && pEdit->hasAcceptableInput())
        model->setData(index, pEdit->text(), Qt::EditRole);
}

void QNameItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
