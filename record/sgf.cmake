# SGF sources
