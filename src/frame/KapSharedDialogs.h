// The dialogs that the exported widget owns and hands to its pages: the rule
// dialog and the configuration dialog. The frame reaches them only through
// these calls, so it builds before and after the dialog classes are part of
// the module; without a class the dialog is null and never valid.
#pragma once

#include <QString>

class QWidget;
class QRuleConfigDialog;
class QConfigDialog;

namespace KapSharedDialogs {

// New dialogs with the widget as parent and frameless dialog flags; null when
// the class is not part of this build.
QRuleConfigDialog* CreateRuleConfigDialog(QWidget* parent);
QConfigDialog* CreateConfigDialog(QWidget* parent);

void SetRuleConfigDialogStyle(QRuleConfigDialog* dialog, const QString& stylePath, const QString& styleSheet);
void SetConfigDialogStyle(QConfigDialog* dialog, const QString& stylePath, const QString& styleSheet);

bool IsRuleConfigDialogValid(QRuleConfigDialog* dialog);
bool IsConfigDialogValid(QConfigDialog* dialog);

void SetRuleConfigDialogType(QRuleConfigDialog* dialog, int type);
void SetRuleConfigDialogAlarmOut(QRuleConfigDialog* dialog, int alarmOutCount);

}  // namespace KapSharedDialogs
