// Thrown by a test's finish handler once the script is used up, so the test
// gets control back where the program would have ended.
#pragma once

struct ScriptDone {};
