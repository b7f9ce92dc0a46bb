#include "GeneralPageWidgets.h"

#include "QKapUiLoader.h"
#include "QNormalConfigWidget.h"

void RegisterGeneralPageWidgets()
{
    QKapUiLoader::AddCustomWidget("QNormalConfigWidget", &QKapUiLoader::MakeStyled<QNormalConfigWidget>);
}
