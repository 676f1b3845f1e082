// Ends an expansion of StateAttributes.def: undefines the four row macros
// that the includer defined for it. No include guard: included after each
// expansion.
#undef STATE_ATTRIBUTE
#undef STATE_ATTRIBUTE_WITH_CALL
#undef STATE_ATTRIBUTE_FAMILY
#undef STATE_ATTRIBUTE_PLACEHOLDER
