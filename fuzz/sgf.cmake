# SGF fuzz target
