#include "MasterSlavePageWidgets.h"

#include "QKapUiLoader.h"

void RegisterMasterSlavePageWidgets()
{
}
