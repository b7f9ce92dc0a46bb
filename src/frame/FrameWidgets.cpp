/*
 * Registers five widget classes with QKapUiLoader, pairing each class name with the MakePlain
 * instance of the same class; the name and the template argument have to be kept in step when a
 * class is added.
 */
#include "FrameWidgets.h"

#include "QCheckComboBox.h"
#include "QDrawWidget.h"
#include "QKapUiLoader.h"
#include "QMasterDrawWidget.h"
#include "QPTZDrawWidget.h"
#include "QToolTipSlider.h"

void RegisterFrameWidgets()
{
    // The shapes area sits below the loader, so its drawing widgets join here.
    QKapUiLoader::AddCustomWidget("QDrawWidget", &QKapUiLoader::MakePlain<QDrawWidget>);
    QKapUiLoader::AddCustomWidget("QMasterDrawWidget", &QKapUiLoader::MakePlain<QMasterDrawWidget>);
    QKapUiLoader::AddCustomWidget("QPTZDrawWidget", &QKapUiLoader::MakePlain<QPTZDrawWidget>);
    QKapUiLoader::AddCustomWidget("QCheckComboBox", &QKapUiLoader::MakePlain<QCheckComboBox>);
    QKapUiLoader::AddCustomWidget("QToolTipSlider", &QKapUiLoader::MakePlain<QToolTipSlider>);
}
