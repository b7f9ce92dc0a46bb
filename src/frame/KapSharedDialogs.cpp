#include "KapSharedDialogs.h"

#include <QWidget>

#if defined(KAP_HAVE_QRuleConfigDialog)
#include "QRuleConfigDialog.h"
#endif
#if defined(KAP_HAVE_QConfigDialog)
#include "QConfigDialog.h"
#endif

namespace KapSharedDialogs {

QRuleConfigDialog* CreateRuleConfigDialog(QWidget* parent)
{
#if defined(KAP_HAVE_QRuleConfigDialog)
    auto* dialog = new QRuleConfigDialog(parent);
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    return dialog;
#else
    Q_UNUSED(parent);
    return nullptr;
#endif
}

QConfigDialog* CreateConfigDialog(QWidget* parent)
{
#if defined(KAP_HAVE_QConfigDialog)
    auto* dialog = new QConfigDialog(parent);
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    return dialog;
#else
    Q_UNUSED(parent);
    return nullptr;
#endif
}

void SetRuleConfigDialogStyle(QRuleConfigDialog* dialog, const QString& stylePath, const QString& styleSheet)
{
#if defined(KAP_HAVE_QRuleConfigDialog)
    if (dialog)
        dialog->SetViewStyle(stylePath, styleSheet);
#else
    Q_UNUSED(dialog); Q_UNUSED(stylePath); Q_UNUSED(styleSheet);
#endif
}

void SetConfigDialogStyle(QConfigDialog* dialog, const QString& stylePath, const QString& styleSheet)
{
#if defined(KAP_HAVE_QConfigDialog)
    if (dialog)
        dialog->SetViewStyle(stylePath, styleSheet);
#else
    Q_UNUSED(dialog); Q_UNUSED(stylePath); Q_UNUSED(styleSheet);
#endif
}

bool IsRuleConfigDialogValid(QRuleConfigDialog* dialog)
{
#if defined(KAP_HAVE_QRuleConfigDialog)
    return dialog && dialog->IsValid();
#else
    Q_UNUSED(dialog);
    return false;
#endif
}

bool IsConfigDialogValid(QConfigDialog* dialog)
{
#if defined(KAP_HAVE_QConfigDialog)
    return dialog && dialog->IsValid();
#else
    Q_UNUSED(dialog);
    return false;
#endif
}

void SetRuleConfigDialogType(QRuleConfigDialog* dialog, int type)
{
#if defined(KAP_HAVE_QRuleConfigDialog)
    if (dialog)
        dialog->SetKapConfigType(type);
#else
    Q_UNUSED(dialog); Q_UNUSED(type);
#endif
}

void SetRuleConfigDialogAlarmOut(QRuleConfigDialog* dialog, int alarmOutCount)
{
#if defined(KAP_HAVE_QRuleConfigDialog)
    if (dialog)
        dialog->SetAlarmOutAndChannelNum(alarmOutCount, 0);
#else
    Q_UNUSED(dialog); Q_UNUSED(alarmOutCount);
#endif
}

}  // namespace KapSharedDialogs
