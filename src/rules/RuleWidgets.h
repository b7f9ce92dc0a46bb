// Adds the rule editors' widget classes to the UI loader's table.
#pragma once

void RegisterRuleWidgets();
