/*
 * Pairs each widget class name with the factory that builds it, so the strings must stay equal to
 * the class names used in the .ui forms.
 */
#include "RuleWidgets.h"

#include "QAlarmMessageWidget.h"
#include "QKapUiLoader.h"
#include "QLaneParamConfigWidget.h"
#include "QObjectFilterWidget.h"
#include "QRuleParamConfigWidget.h"
#include "QTimeSectionsBar.h"
#include "QTimeSettingWidget.h"

void RegisterRuleWidgets()
{
    QKapUiLoader::AddCustomWidget("QTimeSectionsBar", &QKapUiLoader::MakePlain<QTimeSectionsBar>);
    QKapUiLoader::AddCustomWidget("QObjectFilterWidget", &QKapUiLoader::MakeStyled<QObjectFilterWidget>);
    QKapUiLoader::AddCustomWidget("QRuleParamConfigWidget", &QKapUiLoader::MakePlain<QRuleParamConfigWidget>);
    // Registered through MakeStyled, unlike the MakePlain entries; the class offers
    // SetViewStyle(stylePath, styleSheet).
    QKapUiLoader::AddCustomWidget("QTimeSettingWidget", &QKapUiLoader::MakeStyled<QTimeSettingWidget>);
    QKapUiLoader::AddCustomWidget("QAlarmMessageWidget", &QKapUiLoader::MakePlain<QAlarmMessageWidget>);
    QKapUiLoader::AddCustomWidget("QLaneParamConfigWidget", &QKapUiLoader::MakeStyled<QLaneParamConfigWidget>);
}
