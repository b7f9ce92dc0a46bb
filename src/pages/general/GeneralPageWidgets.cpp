#include "GeneralPageWidgets.h"

#include "QKapUiLoader.h"

void RegisterGeneralPageWidgets()
{
}
