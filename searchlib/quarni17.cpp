// The library's exported entries are defined in the engine units of this folder; this unit
// keeps the shared object's identity.
