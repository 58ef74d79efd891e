// librzapi.so: the whole of rz_api_core (and of the profile functions) is
// linked in; loading the library does no work, and all state starts from its
// static initial values.
