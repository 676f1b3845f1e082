#undef TARNEL_FUNCTION
#undef PARAMS
#undef PARAM
#undef EMPTY
#undef ANY
#undef NO_ATTRIBUTES
