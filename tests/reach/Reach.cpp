// Preprocessed by the reach tests as if it were a source of one library: REACH_HEADER is found only
// when that library links the library the header belongs to.
#include REACH_HEADER
