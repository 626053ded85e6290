// Does nothing and reports success, since main returns 0 without a return statement.
int main() {}
