#include "GeneralPageWidgets.h"

#include "QATMConfigWidget.h"
#include "QFaceConfigWidget.h"
#include "QKapUiLoader.h"
#include "QNormalConfigWidget.h"
#include "QSmartIPCFaceWidget.h"
#include "QSmartIPCNormalWidget.h"

void RegisterGeneralPageWidgets()
{
    QKapUiLoader::AddCustomWidget("QNormalConfigWidget", &QKapUiLoader::MakeStyled<QNormalConfigWidget>);
    QKapUiLoader::AddCustomWidget("QATMConfigWidget", &QKapUiLoader::MakeStyled<QATMConfigWidget>);
    QKapUiLoader::AddCustomWidget("QFaceConfigWidget", &QKapUiLoader::MakeStyled<QFaceConfigWidget>);
    QKapUiLoader::AddCustomWidget("QSmartIPCNormalWidget", &QKapUiLoader::MakeStyled<QSmartIPCNormalWidget>);
    QKapUiLoader::AddCustomWidget("QSmartIPCFaceWidget", &QKapUiLoader::MakeStyled<QSmartIPCFaceWidget>);
}
