// A library without the engine export.
extern "C" __attribute__((visibility("default"))) int not_the_engine() { return 1; }
