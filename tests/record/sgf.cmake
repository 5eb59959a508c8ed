# SGF tests
