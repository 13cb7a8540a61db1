// Placeholder until the program's entry point lands.
int main() { return 0; }
