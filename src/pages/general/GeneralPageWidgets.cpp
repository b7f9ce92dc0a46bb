#include "GeneralPageWidgets.h"

#include "QATMConfigWidget.h"
#include "QFaceConfigWidget.h"
#include "QKapUiLoader.h"
#include "QNormalConfigWidget.h"

void RegisterGeneralPageWidgets()
{
    QKapUiLoader::AddCustomWidget("QNormalConfigWidget", &QKapUiLoader::MakeStyled<QNormalConfigWidget>);
    QKapUiLoader::AddCustomWidget("QATMConfigWidget", &QKapUiLoader::MakeStyled<QATMConfigWidget>);
    QKapUiLoader::AddCustomWidget("QFaceConfigWidget", &QKapUiLoader::MakeStyled<QFaceConfigWidget>);
}
