#pragma once
// Small interfaces through which a unit reaches windows of other subsystems. One section
// per window, named after the window, with exactly the operations its callers need. The
// window's own class implements its section; callers get it through the form registry
// (EnsureFormAs / ExistingFormAs) and do nothing while it is not registered.
