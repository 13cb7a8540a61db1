// The program of a stack check: it links one folder's library whole against only the folders
// below it, so a call into a folder above is an undefined reference.
int main() { return 0; }
